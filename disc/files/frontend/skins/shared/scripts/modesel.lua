-- Mode menu: the players row, the mode buttons of the game type, the rounds row, Continue and Back.
-- The screen runs "SoloButtons", "VersusButtons" or "CoopButtons" to show the modes its game type offers. Everything
-- stays inside the picture of a 4:3 set; a row's description and a mode's label take two lines when they need them.

Panel("modeSel", 853.5, 500, 1270, 760)
Label("modeSel", "modeSelTitle", "FE_ModeSelect_Title", -560, -350, 1120, 64, 48)

local function Row(prefix, name, y, numText, descText, descLabel)
    Label("modeSel", descText, descLabel, -560, y - 32, 312, 64, 28)
    Button("modeSel", prefix .. "_Arrow_Left", "FE_Arrow_Left", -200, y, 64)
    Button("modeSel", name, nil, 0, y, 240)
    Label(name, numText, "FE_Mode_Count", -120, -32, 240, 64, 32)
    Button("modeSel", prefix .. "_Arrow_Right", "FE_Arrow_Right", 200, y, 64)
end
Row("Players", "ModeSelect_Players", -236, "ModeSelect_Players_Num", "ModeSelect_Players_Desc", "FE_Mode_Players")

local modes = {
    { "ModeSelect_Solo", "FE_Mode_Classic" }, { "ModeSelect_YOYO", "FE_Mode_OnYourOwn" },
    { "ModeSelect_Duet1Mic", "FE_Mode_Duet1Mic" }, { "ModeSelect_Duet2Mic", "FE_Mode_Duet2Mic" },
    { "ModeSelect_Showdown1Mic", "FE_Mode_Showdown1Mic" }, { "ModeSelect_Showdown2Mic", "FE_Mode_Showdown2Mic" },
    { "ModeSelect_Team", "FE_Mode_Team" }, { "ModeSelect_Family", "FE_Mode_Family" },
}
-- The chosen mode keeps a bar under its label.
for i = 1, #modes do
    local mode = modes[i][1]
    Button("modeSel", mode, nil, 0, -110, 288)
    Label(mode, mode .. "Text", modes[i][2], -134, -32, 268, 64, 21)
    ChoiceMark(mode, 240, 29)
end
Label("modeSel", "ModeSelect_Mode_Desc", "FE_Mode_Classic_Info", -560, -44, 1120, 64, 28, 0xC0D0FFFF)
Row("Rounds", "ModeSelect_Rounds", 92, "ModeSelect_Songs_Num", "ModeSelect_Songs_Desc", "FE_Mode_Songs")
Label("modeSel", "ModeSelect_Desc", "FE_ModeSelect_Desc", -560, 150, 1120, 60, 24, 0xC0D0FFFF)
Label("modeSel", "ModeSelect_MicReq", "FE_Mode_MicRequired", -560, 212, 1120, 36, 24, 0xF0C080FF)
Button("modeSel", "ModeSelect_Continue", "FE_Continue", 250, 300, 320)
Button("modeSel", "ModeSelect_Back", "FE_Back", -250, 300, 320)

-- The mode buttons each game type shows, left to right in the order the cross pad walks them (scene scripts have
-- no pairs or next: plain arrays only).
local shown = {
    { "SoloButtons", { "ModeSelect_Solo", "ModeSelect_YOYO" } },
    { "VersusButtons", { "ModeSelect_YOYO", "ModeSelect_Showdown1Mic", "ModeSelect_Showdown2Mic", "ModeSelect_Team" } },
    { "CoopButtons", { "ModeSelect_Duet1Mic", "ModeSelect_Duet2Mic", "ModeSelect_Family", "ModeSelect_Team" } },
}
for s = 1, #shown do
    local row = shown[s][2]
    StartScript{ name = shown[s][1] }
    for i = 1, #modes do
        Hide{ node = modes[i][1] }
    end
    for column = 1, #row do
        MoveTo{ node = row[column], translation = { x = (column - (#row + 1) / 2) * 292, y = -110 }, duration = 0.01 }
        Show{ node = row[column] }
    end
    EndScript{}
end
EnterAndExit("modeSel", 853.5, 480)
