-- As academytopic2.lua, for the style topic's newest open lesson.
dofile("autotest/academytopic2.lua")

AcademyMenu.default = { 4, 4, 16, nextNode = "lesson" }
