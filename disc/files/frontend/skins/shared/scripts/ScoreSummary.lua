-- Score summary: per singer an avatar, title, name, difficulty, score and five stars; the combined score of a
-- duet; Continue. The screen runs the named scripts below as the results come in.

Panel("scores", 853.5, 500, 1400, 720)
Label("scores", "scoresTitle", "FE_Score_Title", -700, -350, 1400, 80, 48)
local levels = { "Easy", "Normal", "Hard" }
for p = 1, 2 do
    local side = "scoresP" .. p
    CreateNodeGroup{ name = side, pos = { x = (p - 1.5) * 680, y = -40 } }
    ConnectChild{ parent = "scores", child = side }
    CreateSprite{ name = "Avatar_P" .. p, texture = "white", pos = { y = -150 }, size = { x = 160, y = 160 },
                  drawOrigin = "Centre", color = 0x80A0E000 }
    CreateSprite{ name = "AvatarHappy_P" .. p, texture = "accent", pos = { y = -150 }, size = { x = 160, y = 160 },
                  drawOrigin = "Centre", color = 0xFFFFFF00 }
    ConnectChild{ parent = side, child = "Avatar_P" .. p }
    ConnectChild{ parent = side, child = "AvatarHappy_P" .. p }
    Label(side, "Title_P" .. p, "FE_Score_Player" .. p, -300, -60, 600, 50, 28, 0xF0C08000)
    Label(side, "Name_P" .. p, "FE_Score_Player" .. p, -300, -10, 600, 60, 36)
    Label(side, "Score_P" .. p, "FE_Score_Points", -300, 60, 600, 80, 64, 0xFFFFFF00)
    for i = 1, #levels do
        local name = "Difficulty_P" .. p .. "_" .. levels[i]
        Label(side, name, "FE_Difficulty_" .. levels[i], -300, 140, 600, 40, 24, 0xC0D0FF00)
        StartScript{ name = "Difficult_P" .. p .. "_" .. levels[i] }
            FadeIn{ node = name, duration = 0.2 }
        EndScript{}
    end
    for s = 1, 5 do
        local star = "Star_P" .. p .. "_" .. s
        CreateSprite{ name = star, texture = "accent", pos = { x = (s - 3) * 60, y = 220 }, size = { x = 48, y = 48 },
                      drawOrigin = "Centre", scale = { x = 0, y = 0, z = 1 } }
        ConnectChild{ parent = side, child = star }
        StartScript{ name = "Star_Rating_p" .. p .. "_" .. s }
            ScaleTo{ node = star, scale = { x = 1, y = 1, z = 1 }, duration = 0.3, timeCurve = "boing_curve" }
        EndScript{}
    end
    -- "P1_3Stars": the stars of a rating in turn.
    for n = 1, 5 do
        StartScript{ name = "P" .. p .. "_" .. n .. "Stars" }
        for s = 1, n do
            ScaleTo{ node = "Star_P" .. p .. "_" .. s, scale = { x = 1, y = 1, z = 1 }, duration = 0.3,
                     timeCurve = "boing_curve" }
            Sleep{ duration = 0.15 }
        end
        EndScript{}
    end
    StartScript{ name = "FadeInP" .. p .. "Avatar" }
        FadeIn{ node = "Avatar_P" .. p, duration = 0.3 }
    EndScript{}
    StartScript{ name = "FadeInP" .. p .. "AvatarHappy" }
        FadeOut{ node = "Avatar_P" .. p, duration = 0.2 }
        FadeIn{ node = "AvatarHappy_P" .. p, duration = 0.2 }
    EndScript{}
    StartScript{ name = "FadeInP" .. p .. "Score" }
        FadeIn{ node = "Score_P" .. p, duration = 0.3 }
    EndScript{}
    StartScript{ name = "FadeInP" .. p .. "Title" }
        FadeIn{ node = "Title_P" .. p, duration = 0.3 }
    EndScript{}
end
Label("scores", "Score_Combined", "FE_Score_Points", -300, 250, 600, 60, 40, 0xF0C08000)
Button("scores", "Continue", "FE_Continue", 0, 320, 420)

StartScript{ name = "FadeInScoreCombined" }
    FadeIn{ node = "Score_Combined", duration = 0.3 }
EndScript{}
StartScript{ name = "Solo" }
    MoveTo{ node = "scoresP1", translation = { x = 0, y = -40 }, duration = 0.3 }
    Hide{ node = "scoresP2" }
EndScript{}
StartScript{ name = "SoloRetry" }
    SetNode{ node = "scoresP1", pos = { x = 0, y = -40 } }
    Hide{ node = "scoresP2" }
EndScript{}
StartScript{ name = "DuetRetry" }
    SetNode{ node = "scoresP1", pos = { x = -340, y = -40 } }
    Show{ node = "scoresP2" }
EndScript{}
StartScript{ name = "Player2Out" }
    FadeOut{ node = "scoresP2", duration = 0.3 }
EndScript{}
StartScript{ name = "ClickContinue" }
    ScaleTo{ node = "Continue", scale = { x = 0.9, y = 0.9, z = 1 }, duration = 0.08 }
    Sleep{ duration = 0.08 }
    ScaleTo{ node = "Continue", scale = { x = 1, y = 1, z = 1 }, duration = 0.08 }
EndScript{}
EnterAndExit("scores", 853.5, 480)
