-- Song summary: the chosen song, each singer's avatar, name and difficulty buttons, and Go, Back and Cancel. The
-- screen draws each microphone's level meter at the layout's marks, left of the avatars.

-- The panel stays inside the picture of a 4:3 set; its texts keep clear of the rim.
Panel("summary", 853.5, 500, 1270, 620)
Label("summary", "SongText", "FE_SongSelect_Title", -560, -282, 1120, 56, 44)
Label("summary", "Text_Movie_Name", "FE_SongSelect_Artist", -560, -226, 1120, 34, 26, 0xC0D0FFFF)
local levels = { "Easy", "Normal", "Hard" }
for p = 1, 2 do
    local y = -120 + (p - 1) * 170
    CreateSprite{ name = "Avatar_P" .. p, texture = "white", pos = { x = -358, y = y + 50 },
                  size = { x = 100, y = 100 }, drawOrigin = "Centre", color = 0x80A0E0FF }
    ConnectChild{ parent = "summary", child = "Avatar_P" .. p }
    Label("summary", "Name_P" .. p, "FE_Summary_Player" .. p, -294, y, 300, 50, 32)
    Label("summary", "DiffText_P" .. p, "FE_Difficulty_Medium", -294, y + 50, 300, 50, 24, 0xF0C080FF)
    -- The difficulty in use keeps a bar under its label.
    for i = 1, #levels do
        local button = "Diff_" .. levels[i] .. "_P" .. p
        Button("summary", button, "FE_Difficulty_" .. levels[i], -80 + i * 185, y + 50, 175, 28)
        ChoiceMark(button, 150, 26)
    end
end
-- The three buttons share the panel's width; their labels are a little smaller than a menu's, so that the longest
-- (the French "Commencer" on a PAL picture) keeps inside its plate.
Button("summary", "Go", "FE_Summary_Start", 320, 240, 300, 30)
Button("summary", "Back", "FE_Back", -320, 240, 300, 30)
Button("summary", "Cancel", "FE_Cancel", 0, 240, 300, 30)
-- The layouts the screen picks by the number of singers.
local secondSinger = { "Avatar_P2", "Name_P2", "DiffText_P2", "Diff_Easy_P2", "Diff_Normal_P2", "Diff_Hard_P2" }
StartScript{ name = "OnePlayer" }
    for i = 1, #secondSinger do Hide{ node = secondSinger[i] } end
EndScript{}
StartScript{ name = "TwoPlayer" }
    for i = 1, #secondSinger do Show{ node = secondSinger[i] } end
EndScript{}
StartScript{ name = "TwoPlayerSingleMicDuet" }
    for i = 1, #secondSinger do Show{ node = secondSinger[i] } end
EndScript{}
EnterAndExit("summary", 853.5, 480)
