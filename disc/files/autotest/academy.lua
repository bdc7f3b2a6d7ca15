-- The academy road for unattended runs on a fresh save: from the title's academy button through the academy's
-- introduction, then for each topic in turn its introduction, its first lesson, the result and back to the topics.
-- Presses as in default.lua: 1 up, 2 right, 4 down, 8 left, 16 A, 32 B; -1 presses nothing for a turn.

-- The pupil is judged by what the microphone hears (a recorded voice fed in), not sung for.
ScoreTheMicrophones = true

VantoModeLogo = { 16 }
OrmondLogo = { 16 }
MemoryCard = { default = { 16, 16, 16, 16, 16, 16 } }
-- The title takes a few seconds to come in. A opens the menu, whose highlight starts on quick play; two steps left
-- is the academy.
TitleScreen = { -1, -1, -1, 16, 8, 8, 16 }
-- A new profile's first A on the title offers the microphone set-up: B declines it and the title comes again.
MicrophoneDelayStartup = { 32 }
AcademyIntro = { 16 }
Topic1Video = { 16 }
Topic2Video = { 16 }
Topic3Video = { 16 }
-- The visits of the topics and the lessons take turns; each names the next one's presses. A topic's first lesson is
-- the only one open on a fresh save, and the lesson list offers it.
AcademyMenu = { default = { 16, nextNode = "lesson1" }, topic2 = { 4, 16, nextNode = "lesson2" },
                topic3 = { 4, 4, 16, nextNode = "lesson3" }, over = { 4096, 4, 16, 1, 16 } }
AcademyLessonsMenu = { lesson1 = { 16, nextNode = "back1" }, back1 = { -1, -1, -1, 16, 32, nextNode = "topic2" },
                       lesson2 = { 16, nextNode = "back2" }, back2 = { -1, -1, -1, 16, 32, nextNode = "topic3" },
                       lesson3 = { 16, nextNode = "back3" }, back3 = { -1, -1, -1, 16, 32, nextNode = "over" } }
-- Back at the topics the road is over: the HOME menu's second choice, answered yes, returns to the system menu,
-- which ends the program.
-- Continue: leaving saves. The save's messages show over the lesson list for four seconds, the last waiting for A;
-- only then does Back reach the list.
AcademyScoreScreen = { 16 }
