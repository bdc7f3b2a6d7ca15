-- Score summary: the song on top; per singer an avatar (a normal and a happy face), rating title, name, score,
-- difficulty and five stars over five dim ones; a duet's combined score; Continue, Retry and Encore. The screen runs
-- the named scripts below as the results come in. The panel stays inside the picture of a 4:3 set, and nothing of it
-- lies in the band where the award banner comes up (about 585 to 680 on the screen).

Panel("scores", 853.5, 500, 1270, 760)
Label("scores", "Text_Song_Name", "FE_SongSelect_Title", -560, -342, 1120, 48, 42)
Label("scores", "Text_Movie_Name", "FE_SongSelect_Artist", -560, -294, 1120, 30, 26, 0xC0D0FFFF)
local levels = { "Easy", "Normal", "Hard" }
for p = 1, 2 do
    local side = "scoresP" .. p
    CreateNodeGroup{ name = side, pos = { x = (p - 1.5) * 660, y = 0 } }
    ConnectChild{ parent = "scores", child = side }
    -- The screen points both faces at the singer's avatar pictures; they wait unseen until revealed.
    local faces = { "Avatar_P" .. p, "Avatar_P" .. p .. "Happy" }
    for f = 1, #faces do
        local face = faces[f]
        CreateSprite{ name = face, texture = "white", pos = { y = -198 }, size = { x = 120, y = 120 },
                      drawOrigin = "Centre", color = 0xFFFFFF00 }
        ConnectChild{ parent = side, child = face }
    end
    Label(side, "Text_Title_P" .. p, "FE_Score_Player" .. p, -280, -132, 560, 38, 30, 0xF0C08000)
    Label(side, "Name_P" .. p, "FE_Score_Player" .. p, -280, -94, 560, 44, 34)
    Label(side, "Score_P" .. p, "FE_Score_Points", -280, -50, 560, 74, 64, 0xFFFFFF00)
    for i = 1, #levels do
        local icon = "Diff_Icon_P" .. p .. "_" .. levels[i]
        -- The difficulty and the stars share a row under the score, above the award banner's band.
        CreateNodeGroup{ name = icon, pos = { x = -170, y = 60 }, color = 0xFFFFFF00 }
        ConnectChild{ parent = side, child = icon }
        CreateSprite{ name = icon .. "Plate", texture = "accent", size = { x = 160, y = 40 }, drawOrigin = "Centre",
                      color = 0xFFFFFF80 }
        ConnectChild{ parent = icon, child = icon .. "Plate" }
        Label(icon, icon .. "Text", "FE_Difficulty_" .. levels[i], -80, -20, 160, 40, 24)
        StartScript{ name = "Difficult_P" .. p .. "_" .. levels[i] }
            FadeIn{ node = icon, duration = 0.2 }
        EndScript{}
    end
    local stars = "starsP" .. p
    CreateNodeGroup{ name = stars, pos = { x = 80, y = 60 } }
    ConnectChild{ parent = side, child = stars }
    for s = 1, 5 do
        local x = (s - 3) * 56
        local off = "Star_Disabled_p" .. p .. "_" .. s
        CreateSprite{ name = off, texture = "star", pos = { x = x }, size = { x = 46, y = 46 }, drawOrigin = "Centre",
                      color = 0xFFFFFF40 }
        ConnectChild{ parent = stars, child = off }
        local star = "Star_Rating_p" .. p .. "_" .. s
        CreateSprite{ name = star, texture = "star", pos = { x = x }, size = { x = 54, y = 54 }, drawOrigin = "Centre",
                      color = 0xFFD24AFF, scale = { x = 0, y = 0, z = 1 } }
        ConnectChild{ parent = stars, child = star }
        StartScript{ name = star }
            ScaleTo{ node = star, scale = { x = 1, y = 1, z = 1 }, duration = 0.3, timeCurve = "boing_curve" }
        EndScript{}
        -- "P1_3Stars": the singer's rating reaches star 3; the star's own script does the showing.
        StartScript{ name = "P" .. p .. "_" .. s .. "Stars" }
            Fade{ node = off, alpha = 0, duration = 0.15 }
        EndScript{}
    end
    StartScript{ name = "FadeInP" .. p .. "Avatar" }
        FadeIn{ node = "Avatar_P" .. p, duration = 0.3 }
    EndScript{}
    StartScript{ name = "FadeInP" .. p .. "AvatarHappy" }
        FadeOut{ node = "Avatar_P" .. p, duration = 0.25 }
        FadeIn{ node = "Avatar_P" .. p .. "Happy", duration = 0.25 }
    EndScript{}
    StartScript{ name = "FadeInP" .. p .. "Score" }
        FadeIn{ node = "Score_P" .. p, duration = 0.3 }
    EndScript{}
    StartScript{ name = "FadeInP" .. p .. "Title" }
        FadeIn{ node = "Text_Title_P" .. p, duration = 0.3 }
    EndScript{}
end
-- A duet's total, below the award banner's band.
Label("scores", "Score_Combined", "FE_Score_Points", -300, 210, 600, 54, 40, 0xF0C08000)

local buttons = { { "Continue_Button", "Continue_Text", "FE_Score_Continue" },
                  { "Retry_Button", "Replay_Text", "FE_Score_Retry" },
                  { "Encore_Button", "Encore_Text", "FE_Score_Encore" } }
for i = 1, #buttons do
    local b = buttons[i]
    Button("scores", b[1], nil, (i - 2) * 390, 304, 360)
    Label(b[1], b[2], b[3], -170, -32, 340, 64, 28)
end

-- A duet shows the pair's total below its singers, who both show the pair's stars.
StartScript{ name = "FadeInScoreCombined" }
    FadeIn{ node = "Score_Combined", duration = 0.3 }
EndScript{}
-- Layouts: one singer in the middle, with Retry (SoloRetry) or without it (Solo, the high-score table comes next).
StartScript{ name = "Solo" }
    SetNode{ node = "scoresP1", pos = { x = 0, y = 0 } }
    Hide{ node = "scoresP2" }
    Hide{ node = "Retry_Button" }
EndScript{}
StartScript{ name = "SoloRetry" }
    SetNode{ node = "scoresP1", pos = { x = 0, y = 0 } }
    Hide{ node = "scoresP2" }
EndScript{}
StartScript{ name = "DuetRetry" }
    Show{ node = "scoresP2" }
    Show{ node = "Retry_Button" }
EndScript{}
StartScript{ name = "Player2Out" }
    FadeOut{ node = "scoresP2", duration = 0.3 }
EndScript{}
StartScript{ name = "ClickContinue" }
    ScaleTo{ node = "Continue_Button", scale = { x = 0.9, y = 0.9, z = 1 }, duration = 0.08 }
    Sleep{ duration = 0.08 }
    ScaleTo{ node = "Continue_Button", scale = { x = 1, y = 1, z = 1 }, duration = 0.08 }
EndScript{}
EnterAndExit("scores", 853.5, 480)
