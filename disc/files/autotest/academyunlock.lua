-- Opens later lessons of the academy for the whole-program lesson test, on a fresh save: from the title into the
-- rhythm topic's first lesson and the style topic's first two, each sung (by the first lesson's pupil, as the test
-- runs it: any score above 0 opens the next lesson), then out by the HOME menu. academytopic2.lua and academytopic3.lua sing the lessons opened.
dofile("autotest/academy.lua")

-- The topic menu opens on the first topic.
AcademyMenu = { default = { 4, 16, nextNode = "lesson2" }, topic3 = { 4, 4, 16, nextNode = "lesson3" },
                over = { 4096, 4, 16, 1, 16 } }
-- Back on the list after a result, the save's last message waits for A; the list then offers the lesson it opened.
AcademyLessonsMenu = { lesson2 = { 16, nextNode = "back2" }, back2 = { -1, -1, -1, 16, 32, nextNode = "topic3" },
                       lesson3 = { 16, nextNode = "again3" }, again3 = { -1, -1, -1, 16, 16, nextNode = "back3" },
                       back3 = { -1, -1, -1, 16, 32, nextNode = "over" } }
