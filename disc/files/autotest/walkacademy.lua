-- The academy's walk for the whole-program test of every screen: from the title's academy button through the
-- academy's introduction, each topic's introduction, its lessons (the shut ones looked at) and its first lesson sung
-- by the voice fed into the microphone, the result and back to the topics; the remote drops out for a moment (the run
-- says when) while the second topic's lessons wait. Presses as in default.lua: 1 up, 2 right, 4 down, 8 left, 16 A, 32 B, 4096 HOME; -1 presses
-- nothing for a turn. A screen that leads on names the part of the walk that follows (nextNode), and the screens
-- passed again play that part's list.

-- The pupil is judged by what the microphone hears, not sung for.
ScoreTheMicrophones = true
-- The remote's absence is noticed, as in a run at the desk.
ControllerCheck = true

VantoModeLogo = { 16 }
OrmondLogo = { 16 }
MemoryCard = { default = { 16, 16, 16, 16, 16, 16 } }
-- A opens the menu, whose highlight starts on quick play; two steps left is the academy.
TitleScreen = { -1, -1, -1, 16, 8, 8, 16 }
-- A new profile's first A on the title offers the microphone set-up: B declines it and the title comes again.
MicrophoneDelayStartup = { 32 }
AcademyIntro = { -1, -1, 16 }
Topic1Video = { -1, -1, 16 }
Topic2Video = { -1, -1, 16 }
Topic3Video = { -1, -1, 16 }
-- The topics and their lessons take turns; each names the next one's presses. A topic's first lesson is the only one
-- open on a fresh save: the others are looked at on the way down and up again. Back at the topics the walk is over:
-- the HOME menu's second choice, answered yes, returns to the system menu, which ends the program.
AcademyMenu = { default = { 4, 4, 1, 1, 16, nextNode = "lesson1" }, topic2 = { 4, 16, nextNode = "lesson2" },
                topic3 = { 4, 4, 16, nextNode = "lesson3" }, over = { 4096, 4, 16, 1, 16 } }
local lesson = { 4, 4, 4, 4, 1, 1, 1, 1, 16 }
local waitForTheRemote = { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 }
for _, press in ipairs(lesson) do
    waitForTheRemote[#waitForTheRemote + 1] = press
end
AcademyLessonsMenu = { lesson1 = lesson, back1 = { -1, -1, -1, 16, 32, nextNode = "topic2" },
                       lesson2 = waitForTheRemote, back2 = { -1, -1, -1, 16, 32, nextNode = "topic3" },
                       lesson3 = lesson, back3 = { -1, -1, -1, 16, 32, nextNode = "over" } }
-- Continue: leaving saves. The save's messages show over the lesson list for four seconds, the last waiting for A.
AcademyScoreScreen = { lesson1 = { 16, nextNode = "back1" }, lesson2 = { 16, nextNode = "back2" },
                       lesson3 = { 16, nextNode = "back3" } }
