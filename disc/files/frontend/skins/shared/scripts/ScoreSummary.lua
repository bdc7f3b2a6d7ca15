-- Score summary: the song on top; per singer an avatar (a normal and a happy face), rating title, name, score,
-- difficulty and five stars over five dim ones; a duet's combined score; Continue, Retry and Encore. The screen runs
-- the named scripts below as the results come in.

Panel("scores", 853.5, 500, 1400, 740)
Label("scores", "Text_Song_Name", "FE_SongSelect_Title", -700, -360, 1400, 60, 44)
Label("scores", "Text_Movie_Name", "FE_SongSelect_Artist", -700, -305, 1400, 40, 26, 0xC0D0FFFF)
local levels = { "Easy", "Normal", "Hard" }
for p = 1, 2 do
    local side = "scoresP" .. p
    CreateNodeGroup{ name = side, pos = { x = (p - 1.5) * 680, y = 0 } }
    ConnectChild{ parent = "scores", child = side }
    -- The screen points both faces at the singer's avatar pictures; they wait unseen until revealed.
    local faces = { "Avatar_P" .. p, "Avatar_P" .. p .. "Happy" }
    for f = 1, #faces do
        local face = faces[f]
        CreateSprite{ name = face, texture = "white", pos = { y = -170 }, size = { x = 150, y = 150 },
                      drawOrigin = "Centre", color = 0xFFFFFF00 }
        ConnectChild{ parent = side, child = face }
    end
    Label(side, "Text_Title_P" .. p, "FE_Score_Player" .. p, -300, -85, 600, 44, 30, 0xF0C08000)
    Label(side, "Name_P" .. p, "FE_Score_Player" .. p, -300, -40, 600, 50, 34)
    Label(side, "Score_P" .. p, "FE_Score_Points", -300, 15, 600, 80, 64, 0xFFFFFF00)
    for i = 1, #levels do
        local icon = "Diff_Icon_P" .. p .. "_" .. levels[i]
        -- The difficulty and the stars share a row below the award banner's band (about 590 to 675 on the screen).
        CreateNodeGroup{ name = icon, pos = { x = -200, y = 205 }, color = 0xFFFFFF00 }
        ConnectChild{ parent = side, child = icon }
        CreateSprite{ name = icon .. "Plate", texture = "accent", size = { x = 200, y = 40 }, drawOrigin = "Centre",
                      color = 0xFFFFFF80 }
        ConnectChild{ parent = icon, child = icon .. "Plate" }
        Label(icon, icon .. "Text", "FE_Difficulty_" .. levels[i], -100, -20, 200, 40, 24)
        StartScript{ name = "Difficult_P" .. p .. "_" .. levels[i] }
            FadeIn{ node = icon, duration = 0.2 }
        EndScript{}
    end
    local stars = "starsP" .. p
    CreateNodeGroup{ name = stars, pos = { x = 100, y = 205 } }
    ConnectChild{ parent = side, child = stars }
    for s = 1, 5 do
        local x = (s - 3) * 64
        local off = "Star_Disabled_p" .. p .. "_" .. s
        CreateSprite{ name = off, texture = "star", pos = { x = x }, size = { x = 52, y = 52 }, drawOrigin = "Centre",
                      color = 0xFFFFFF40 }
        ConnectChild{ parent = stars, child = off }
        local star = "Star_Rating_p" .. p .. "_" .. s
        CreateSprite{ name = star, texture = "star", pos = { x = x }, size = { x = 60, y = 60 }, drawOrigin = "Centre",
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
Label("scores", "Score_Combined", "FE_Score_Points", -300, 235, 600, 60, 40, 0xF0C08000)

local buttons = { { "Continue_Button", "Continue_Text", "FE_Score_Continue" },
                  { "Retry_Button", "Replay_Text", "FE_Score_Retry" },
                  { "Encore_Button", "Encore_Text", "FE_Score_Encore" } }
for i = 1, #buttons do
    local b = buttons[i]
    Button("scores", b[1], nil, (i - 2) * 440, 320, 380)
    Label(b[1], b[2], b[3], -190, -32, 380, 64, 32)
end

-- A duet shows one row of stars and the pair's total below it.
StartScript{ name = "FadeInScoreCombined" }
    FadeIn{ node = "Score_Combined", duration = 0.3 }
    Hide{ node = "starsP2" }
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
