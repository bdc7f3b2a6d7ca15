-- After optionswalk.lua, a fresh start down the same road that confirms each option page as it finds it: what it
-- saves is what it was shown, so the whole-program test reads from the profile whether the settings came back.

dofile("autotest/optionswalk.lua")

-- Each page opens on Back, with Confirm to its right.
MicVolume = { volume = { 2, 16, 16, 16, 16, 16, 16, 16, 16, nextNode = "fromVolume" } }
ScreenScale = { size = { 2, 16, 16, 16, 16, 16, 16, 16, 16, nextNode = "fromSize" } }
ThemeSelect = { theme = { 2, 16, 16, 16, 16, 16, 16, 16, 16, nextNode = "done" } }
