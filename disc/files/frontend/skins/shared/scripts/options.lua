-- Options: five choices in a row, Back below them, and the hovered choice's description.

Panel("options", 853.5, 500, 1500, 460)
Label("options", "optionsTitle", "FE_Options_Title", -750, -220, 1500, 80, 48)
local items = { "Theme", "MicVol", "MicCalib", "ScreenPos", "Credits" }
for i = 1, #items do
    Button("options", items[i], "FE_Options_" .. items[i], (i - 3) * 270, -40, 250)
end
Label("options", "TextPrompt", "FE_Options_Prompt", -700, 40, 1400, 100, 28, 0xC0D0FFFF)
Button("options", "Back", "FE_Back", 0, 180, 300)
EnterAndExit("options", 853.5, 480)
