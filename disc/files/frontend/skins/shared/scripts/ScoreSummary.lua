-- Score summary: a row per singer (up to eight in party games) with name, score, bar and stars.

Panel("scores", 853.5, 500, 1400, 760)
Label("scores", "scoresTitle", "FE_Score_Title", -700, -370, 1400, 80, 48)
for p = 1, 8 do
    local row = "scoreRow" .. p
    CreateNodeGroup{ name = row, pos = { x = -660, y = -270 + (p - 1) * 76 }, visible = p <= 2 }
    ConnectChild{ parent = "scores", child = row }
    Label(row, row .. "Name", "FE_Score_Player" .. p, 0, 0, 300, 64, 28)
    CreateSprite{ name = row .. "Bar", texture = "accent", pos = { x = 320, y = 16 }, size = { x = 600, y = 32 },
                  scale = { x = 0, y = 1, z = 1 } }
    ConnectChild{ parent = row, child = row .. "Bar" }
    Label(row, row .. "Score", "FE_Score_Points", 940, 0, 200, 64, 28)
    for s = 1, 5 do
        local star = row .. "Star" .. s
        CreateSprite{ name = star, texture = "white", pos = { x = 1150 + s * 36, y = 32 }, size = { x = 28, y = 28 },
                      drawOrigin = "Centre", color = 0x404040FF }
        ConnectChild{ parent = row, child = star }
    end
end
Button("scores", "scoresContinue", "FE_Continue", 0, 330, 420)

StartScript{ name = "OnEnter" }
    MoveTo{ node = "scores", translation = { x = 853.5, y = 480 }, duration = 0.35 }
    FadeIn{ node = "scores", duration = 0.3 }
    Sleep{ duration = 0.3 }
    ScaleTo{ node = "scoreRow1Bar", scale = { x = 1, y = 1, z = 1 }, duration = 1.0 }
    ScaleTo{ node = "scoreRow2Bar", scale = { x = 1, y = 1, z = 1 }, duration = 1.0 }
EndScript{}
StartScript{ name = "OnExit" }
    FadeOut{ node = "scores", duration = 0.25 }
EndScript{}
