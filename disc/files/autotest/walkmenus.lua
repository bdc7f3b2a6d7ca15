-- The menus' walk for the whole-program test of every screen: from a fresh start the microphone set-up of the first
-- run (measured by a microphone that hears the program), the options with each of their pages, the achievements with
-- the high-score tables and the award collection, a profile renamed on the keyboard and its avatars, the HOME menu,
-- and the title left alone until the attract mode comes. Presses as in default.lua: 1 up, 2 right, 4 down, 8 left,
-- 16 A, 32 B, 64 one, 4096 HOME; -1 presses nothing for a turn; a string is typed on the PC's keyboard. A page that
-- leads on names the part of the walk that follows (nextNode), and the screens passed again play that part's list.

VantoModeLogo = { 16 }
OrmondLogo = { 16 }
-- The walk starts from a damaged profile. The library's damaged-file box: down to go on without the file; the
-- check's own damaged-file box: go on; its question to go on without saving: down to No, so the check runs again.
-- The damaged-file box again: delete the file; its end: OK; the question to make a new profile: yes; the saving's
-- end: OK. Each box waits for its press.
MemoryCard = { default = { -1, -1, -1, -1, -1, 4, 16, 16, 4, 16, -1, -1, -1, -1, -1, -1, 16, -1, -1, 16, 16, -1, -1,
                           -1, -1, 16 } }

-- A new profile's first A on the title offers the microphone set-up: Confirm, then the instructions' Continue; the
-- measurement needs no press. Then the title's menu opens on quick play: the options are two steps right; back
-- from a choice the menu stays on it, and the achievements are one left of the options, the party games two left of
-- them. Left alone at last, the title goes to the attract mode; after it the
-- walk is over: the HOME menu's second choice, answered yes, returns to the system menu, which ends the program.
TitleScreen = { default = { -1, -1, -1, 16 }, options = { -1, -1, -1, 16, 2, 2, 16 },
                achievements = { -1, -1, -1, 8, 16 }, profiles = { -1, -1, -1, 8, 8, 16 }, idle = {},
                over = { -1, -1, 4096, 4, 16, 1, 16 } }
MicrophoneDelayStartup = { 2, 16 }
MicrophoneDelayAutoInfo = { default = { 16 }, retry = { 8, 32 } }
MicrophoneDelaySuccess = { default = { 16, 16, 16, 16, 16, 16, 16, 16, nextNode = "options" } }

-- The options open on the theme; each page opens on Back, and B leaves it.
OptionsMenu = { options = { 16 }, volume = { 2, 16 }, calibration = { 2, 2, 16 }, size = { 8, 8, 16 },
                credits = { 8, 16 }, achievements = { 4, 16 } }
-- Through the six themes, the locked ones naming their awards.
ThemeSelect = { default = { 1, 2, 2, 2, 2, 2, -1, 32, nextNode = "volume" } }
MicVolume = { default = { 1, 2, 8, 4, 32, nextNode = "calibration" } }
-- The reset question answered no, then Start; the measurement given up with B fails, the failure's retry leads to
-- the instructions again, whose Back returns to the calibration page, and its Back to the options.
MicrophoneDelayInfo = { calibration = { 4, 16, 4, 16, 1, 16 }, retry = { 32, nextNode = "size" } }
MicrophoneDelayAuto = { calibration = { -1, -1, 32 } }
MicrophoneDelayFailed = { default = { 2, 16, nextNode = "retry" } }
ScreenScale = { default = { 1, 8, 2, 32, nextNode = "credits" } }
-- The credits scroll by themselves; up and down scroll them by hand.
Credits = { default = { -1, -1, -1, -1, -1, -1, -1, -1, 4, 4, 4, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 32,
                        nextNode = "achievements" } }

-- The achievements open on the award collection; the high scores are one down.
AchievementsMenu = { achievements = { 4, 16 }, awards = { 16 }, profiles = { 32 } }
-- Every song's tables: the next songs, the duet tab, back.
HighScores = { default = { 1, 2, 2, 2, 2, 2, 4, 2, 16, 8, 8, -1, 32, nextNode = "awards" } }
-- Along the top row through the four pages, back along the middle one, whose first award, a locked challenge,
-- offers its match (B answers no), and along the bottom row again; then back.
local right = { 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2 }
local left = { 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8 }
local awards = {}
for _, part in ipairs({ right, { 4 }, left, { 16, -1, 32, 4 }, right, { 32 } }) do
    for _, press in ipairs(part) do
        awards[#awards + 1] = press
    end
end
awards.nextNode = "profiles"
AwardMenu = { default = awards }

-- The party games lead to the player slots: the first opens its profile. Down to the name: A opens the keyboard, a
-- long name is typed; down to the avatar, through its four pages (the last two locked), back; up to Confirm, which
-- saves. The HOME menu opens over the slots and closes; back to the title, where the menu is left alone.
GameSelect = { profiles = { 16 }, leave = { 32, nextNode = "idle" } }
ModeSelect = { profiles = { 16 }, leave = { 32 } }
PlayerSelect = { profiles = { 1, 16 }, back = { 4096, -1, 32, -1, 32, nextNode = "leave" } }
ProfileEdit = { default = { 4, 16, -1, "\b\b\b\b\b\b\b\bWWWWWWWW\n", -1, 4, 16 },
                avatars = { 1, 16, 16, 16, 16, 16, nextNode = "back" } }
AvatarSelect = { default = { 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 32,
                             nextNode = "avatars" } }
AttractMode = { idle = { -1, -1, -1, -1, 16, nextNode = "over" } }
