-- Options: five choices in a row, Back below them, and the hovered choice's description; all inside the picture of a
-- 4:3 set.

Panel("options", 853.5, 500, 1270, 460)
Label("options", "optionsTitle", "FE_Options_Title", -560, -210, 1120, 70, 48)
local items = { "Theme", "MicVol", "MicCalib", "ScreenPos", "Credits" }
for i = 1, #items do
    Button("options", items[i], "FE_Options_" .. items[i], (i - 3) * 234, -40, 226, 22)
end
Label("options", "TextPrompt", "FE_Options_Prompt", -560, 34, 1120, 90, 28, 0xC0D0FFFF)
Button("options", "Back", "FE_Back", 0, 162, 300)
EnterAndExit("options", 853.5, 480)
