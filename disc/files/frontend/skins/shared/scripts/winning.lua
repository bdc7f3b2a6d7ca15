-- The end of a competitive party: a banner over the winner video with the winner's happy face (a pair's two, none for
-- a team or a draw), the result, which the screen writes into Desc_Text (the winner named, or a draw) clear, for the
-- banner to bring in, and the winning total under it. Two lines fit for long names.

Panel("winner", 853.5, 480, 1160, 560)
for i = 1, 2 do
    local face = "Winner_Avatar_" .. i
    CreateSprite{ name = face, texture = "white", pos = { y = -170 }, size = { x = 150, y = 150 },
                  drawOrigin = "Centre", color = 0xFFFFFF00 }
    ConnectChild{ parent = "winner", child = face }
end
CreateText{ name = "Desc_Text", text = "", font = "menuFont", fontSize = 72, pos = { x = -520, y = -80 },
            size = { x = 1040, y = 190 }, color = 0xFFFFFF00 }
ConnectChild{ parent = "winner", child = "Desc_Text" }
CreateSprite{ name = "winnerUnderline", texture = "accent", pos = { x = -400, y = 118 }, size = { x = 800, y = 10 },
              scale = { x = 0, y = 1, z = 1 } }
ConnectChild{ parent = "winner", child = "winnerUnderline" }
Label("winner", "Winner_Score", "FE_Score_Points", -400, 148, 800, 70, 56, 0xF0C08000)

-- The faces the result has: the screen runs one of these as it comes in.
StartScript{ name = "ShowWinnersFace" }
    SetNode{ node = "Winner_Avatar_1", pos = { x = 0, y = -170 } }
    Sleep{ duration = 0.5 }
    FadeIn{ node = "Winner_Avatar_1", duration = 0.4 }
EndScript{}
StartScript{ name = "ShowPairsFaces" }
    SetNode{ node = "Winner_Avatar_1", pos = { x = -90, y = -170 } }
    SetNode{ node = "Winner_Avatar_2", pos = { x = 90, y = -170 } }
    Sleep{ duration = 0.5 }
    FadeIn{ node = "Winner_Avatar_1", duration = 0.4 }
    FadeIn{ node = "Winner_Avatar_2", duration = 0.4 }
EndScript{}
-- Without a face the banner is lower, its texts moved up into it.
StartScript{ name = "ShowNoFace" }
    -- The plate shrinks towards its foot: moved up by as much, it stays centred.
    SetNode{ node = "winnerPlate", pos = { y = -78 }, scale = { x = 1, y = 0.72, z = 1 } }
    SetNode{ node = "Desc_Text", pos = { x = -520, y = -165 } }
    SetNode{ node = "winnerUnderline", pos = { x = -400, y = 33 } }
    SetNode{ node = "Winner_Score", pos = { x = -400, y = 63 } }
EndScript{}

StartScript{ name = "OnEnter" }
    SetNode{ node = "winner", scale = { x = 0.5, y = 0.5, z = 1 } }
    FadeIn{ node = "winner", duration = 0.3 }
    FadeIn{ node = "Desc_Text", duration = 0.5 }
    ScaleTo{ node = "winner", scale = { x = 1, y = 1, z = 1 }, duration = 0.8, timeCurve = "boing_curve" }
    Sleep{ duration = 0.8 }
    ScaleTo{ node = "winnerUnderline", scale = { x = 1, y = 1, z = 1 }, duration = 0.5 }
    FadeIn{ node = "Winner_Score", duration = 0.5 }
EndScript{}
StartScript{ name = "OnExit" }
    FadeOut{ node = "winner", duration = 0.3 }
EndScript{}
