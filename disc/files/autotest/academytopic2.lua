-- Sings the rhythm topic's newest open lesson on the save academyunlock.lua left, for the whole-program lesson test:
-- from the title into the academy, the topic and the lesson the list offers, to its result and back, then out by
-- the HOME menu.
dofile("autotest/academy.lua")

AcademyMenu = { default = { 4, 16, nextNode = "lesson" }, over = { 4096, 4, 16, 1, 16 } }
AcademyLessonsMenu = { lesson = { 16, nextNode = "back" }, back = { -1, -1, -1, 16, 32, nextNode = "over" } }
