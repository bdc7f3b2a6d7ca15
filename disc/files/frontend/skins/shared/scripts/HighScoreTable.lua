-- High scores: the song with arrows either side, the Solo and Duet tabs, five rows of rank, name, score and
-- difficulty, and the buttons of the two ways in: Continue and Retry after a song, Back while browsing.
-- "NewScoreEnter" and "ScoreBrowserEnter" show the controls of each way in; the rows' icons and highlights are
-- the screen's to run. The panel stays inside the picture of a 4:3 set; a row holds a duet's two names one above
-- the other.

Panel("hiscores", 853.5, 500, 1270, 768)
Label("hiscores", "hiscoresTitle", "FE_HighScores_Title", -560, -348, 1120, 44, 38)

-- The song browser: the title and its film on a plate, with an arrow button on each side.
CreateNodeGroup{ name = "HighScoresCenter", pos = { y = -256 } }
ConnectChild{ parent = "hiscores", child = "HighScoresCenter" }
CreateSprite{ name = "HighScoresCenterPlate", texture = "accent", size = { x = 900, y = 90 }, drawOrigin = "Centre",
              color = 0xFFFFFF40 }
ConnectChild{ parent = "HighScoresCenter", child = "HighScoresCenterPlate" }
Label("HighScoresCenter", "HighScore_SongTitle", "", -440, -44, 880, 46, 38)
Label("HighScoresCenter", "HighScore_SongFilm", "", -440, 4, 880, 32, 24, 0xC0D0FFFF)
StartScript{ name = "Hover_HighScoresCenter" }
    Fade{ node = "HighScoresCenterPlate", alpha = 0.5, duration = 0.1 }
EndScript{}
StartScript{ name = "Unhover_HighScoresCenter" }
    Fade{ node = "HighScoresCenterPlate", alpha = 0.25, duration = 0.1 }
EndScript{}

-- Controls only browsing shows.
CreateNodeGroup{ name = "browseControls", visible = false }
ConnectChild{ parent = "hiscores", child = "browseControls" }
Button("browseControls", "HighScore_PLeft", "FE_Arrow_Left", -530, -256, 80)
Button("browseControls", "HighScore_PRight", "FE_Arrow_Right", 530, -256, 80)
-- The tabs: the one whose table shows keeps a bar under its label.
local tabs = { { "HighScore_Solo", "FE_Game_Solo", -160 }, { "HighScore_Duet", "FE_Game_Duet", 160 } }
for i = 1, #tabs do
    local tab = tabs[i][1]
    Button("browseControls", tab, tabs[i][2], tabs[i][3], -178, 280)
    ChoiceMark(tab, 240, 26)
end
Button("browseControls", "HighScore_Back", "FE_Back", 0, 306, 320)

-- The rows, best first.
local icons = { { "Easy", 0x4CAF50FF }, { "Normal", 0xE0A020FF }, { "Hard", 0xD04040FF } }
for r = 1, 5 do
    local row = "HighScore_Row" .. r
    CreateNodeGroup{ name = row, pos = { y = -102 + (r - 1) * 80 } }
    ConnectChild{ parent = "hiscores", child = row }
    CreateSprite{ name = row .. "Plate", texture = "white", size = { x = 1140, y = 76 }, drawOrigin = "Centre",
                  color = 0xFFFFFF18 }
    ConnectChild{ parent = row, child = row .. "Plate" }
    local rank = "HighScore_Position" .. r
    CreateNodeGroup{ name = rank, pos = { x = -528 } }
    ConnectChild{ parent = row, child = rank }
    CreateSprite{ name = rank .. "Plate", texture = "accent", size = { x = 76, y = 56 }, drawOrigin = "Centre" }
    ConnectChild{ parent = rank, child = rank .. "Plate" }
    Label(rank, rank .. "Text", "FE_HighScores_Rank" .. r, -38, -28, 76, 56, 26)
    CreateText{ name = "HighScore_Player" .. r, text = "", font = "menuFont", fontSize = 42, xAlign = "Left",
                pos = { x = -478, y = -38 }, size = { x = 564, y = 76 } }
    ConnectChild{ parent = row, child = "HighScore_Player" .. r }
    CreateText{ name = "HighScore_Score" .. r, text = "", font = "menuFont", fontSize = 42, xAlign = "Right",
                pos = { x = 90, y = -38 }, size = { x = 320, y = 76 }, color = 0xEED243FF }
    ConnectChild{ parent = row, child = "HighScore_Score" .. r }
    for i = 1, #icons do
        local level = icons[i][1]
        local icon = "Diff_Icon_" .. r .. "_" .. level
        CreateNodeGroup{ name = icon, pos = { x = 504 }, color = 0xFFFFFF00 }
        ConnectChild{ parent = row, child = icon }
        CreateSprite{ name = icon .. "Plate", texture = "white", size = { x = 136, y = 40 }, drawOrigin = "Centre",
                      color = icons[i][2] }
        ConnectChild{ parent = icon, child = icon .. "Plate" }
        Label(icon, icon .. "Text", "FE_Difficulty_" .. level, -68, -20, 136, 40, 22)
        StartScript{ name = "rank" .. level .. "Enter" .. r }
            FadeIn{ node = icon, duration = 0.25 }
        EndScript{}
        StartScript{ name = "rank" .. level .. "Exit" .. r }
            FadeOut{ node = icon, duration = 0.15 }
        EndScript{}
    end
    -- A new score's row swells once as its highlight sweeps in.
    StartScript{ name = "ScaleRank" .. r }
        ScaleTo{ node = row, scale = { x = 1.06, y = 1.06, z = 1 }, duration = 0.2 }
        Sleep{ duration = 0.2 }
        ScaleTo{ node = row, scale = { x = 1, y = 1, z = 1 }, duration = 0.25 }
    EndScript{}
end

-- Buttons only a new score shows; Retry only where the game mode offers it.
CreateNodeGroup{ name = "postButtons", visible = false }
ConnectChild{ parent = "hiscores", child = "postButtons" }
Button("postButtons", "HighScore_Continue", "FE_Continue", 220, 306, 320)
CreateNodeGroup{ name = "retrySlot", visible = false, color = 0xFFFFFF00 }
ConnectChild{ parent = "postButtons", child = "retrySlot" }
Button("retrySlot", "HighScore_Retry", "FE_Pause_Retry", -220, 306, 320)

StartScript{ name = "NewScoreEnter" }
    Hide{ node = "browseControls" }
    Show{ node = "postButtons" }
EndScript{}
StartScript{ name = "ScoreBrowserEnter" }
    Hide{ node = "postButtons" }
    Show{ node = "browseControls" }
EndScript{}
StartScript{ name = "RetryEnter" }
    Show{ node = "retrySlot" }
    FadeIn{ node = "retrySlot", duration = 0.2 }
EndScript{}
EnterAndExit("hiscores", 853.5, 480)
