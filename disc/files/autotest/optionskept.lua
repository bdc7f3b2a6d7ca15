-- After optionswalk.lua, a fresh start that confirms each of those option pages as it finds it: what it saves is
-- what it was shown, so the whole-program test reads from the profile whether the settings came back. Presses as in
-- optionswalk.lua.

VantoModeLogo = { 16 }
OrmondLogo = { 16 }
MemoryCard = { default = { 16, 16, 16, 16, 16, 16 } }
TitleScreen = { default = { -1, -1, -1, 16, 2, 2, 16 }, done = {} }
OptionsMenu = {
    default = { 2, 16, nextNode = "volume" },
    fromVolume = { 8, 8, 16, nextNode = "size" },
    fromSize = { 16, nextNode = "theme" },
}
-- Each page opens on Back, with Confirm to its right.
MicVolume = { volume = { 2, 16, 16, 16, 16, 16, 16, 16, 16, nextNode = "fromVolume" } }
ScreenScale = { size = { 2, 16, 16, 16, 16, 16, 16, 16, 16, nextNode = "fromSize" } }
ThemeSelect = { theme = { 2, 16, 16, 16, 16, 16, 16, 16, 16, nextNode = "done" } }
