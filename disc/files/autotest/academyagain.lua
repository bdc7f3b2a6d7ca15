-- The academy road again, on the save the first road (academy.lua) left: each topic's second lesson is now open and
-- offered, so the way to the first lesson, sung again, is one step up from it.
dofile("autotest/academy.lua")

AcademyLessonsMenu = { lesson1 = { 1, 16, nextNode = "back1" }, back1 = { -1, -1, -1, 16, 32, nextNode = "topic2" },
                       lesson2 = { 1, 16, nextNode = "back2" }, back2 = { -1, -1, -1, 16, 32, nextNode = "topic3" },
                       lesson3 = { 1, 16, nextNode = "back3" }, back3 = { -1, -1, -1, 16, 32, nextNode = "over" } }
