-- The options walk for the whole-program test: from a fresh start into the options, the second microphone one step
-- louder, the picture one size smaller and the second theme, each confirmed. optionskept.lua starts again after it.
-- Presses as in default.lua: 1 up, 2 right, 4 down, 8 left, 16 A, 32 B; -1 presses nothing for a turn. A sub-table's
-- nextNode names the sub-table the next pages entered take.

VantoModeLogo = { 16 }
OrmondLogo = { 16 }
MemoryCard = { default = { 16, 16, 16, 16, 16, 16 } }
-- The title's menu opens on quick play; the options are two steps right.
TitleScreen = { default = { -1, -1, -1, 16, 2, 2, 16 }, done = {} }
-- The options open on the theme: the volume is one step right, the screen size two left.
OptionsMenu = {
    default = { 2, 16, nextNode = "volume" },
    fromVolume = { 8, 8, 16, nextNode = "size" },
    fromSize = { 16, nextNode = "theme" },
}
-- Each page opens on Back: up to the value, one step, down to Confirm, A. Confirm saves, and the save's last
-- message waits for A: A is asked until the next page comes.
MicVolume = { volume = { 1, 2, 4, 16, 16, 16, 16, 16, 16, 16, 16, nextNode = "fromVolume" } }
ScreenScale = { size = { 1, 8, 4, 16, 16, 16, 16, 16, 16, 16, 16, nextNode = "fromSize" } }
-- The theme's Confirm loads its skin behind the loading screen first, and leads to the title.
ThemeSelect = { theme = { 1, 2, 4, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, nextNode = "done" } }
