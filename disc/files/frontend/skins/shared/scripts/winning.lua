-- The end of a competitive party: a banner over the winner video with the result, which the screen writes into
-- Desc_Text (the winner named, or a draw) clear, for the banner to bring in. Two lines fit for long names.

Panel("winner", 853.5, 480, 1160, 300)
CreateText{ name = "Desc_Text", text = "", font = "menuFont", fontSize = 72, pos = { x = -520, y = -120 },
            size = { x = 1040, y = 220 }, color = 0xFFFFFF00 }
ConnectChild{ parent = "winner", child = "Desc_Text" }
CreateSprite{ name = "winnerUnderline", texture = "accent", pos = { x = -400, y = 118 }, size = { x = 800, y = 10 },
              scale = { x = 0, y = 1, z = 1 } }
ConnectChild{ parent = "winner", child = "winnerUnderline" }

StartScript{ name = "OnEnter" }
    SetNode{ node = "winner", scale = { x = 0.5, y = 0.5, z = 1 } }
    FadeIn{ node = "winner", duration = 0.3 }
    FadeIn{ node = "Desc_Text", duration = 0.5 }
    ScaleTo{ node = "winner", scale = { x = 1, y = 1, z = 1 }, duration = 0.8, timeCurve = "boing_curve" }
    Sleep{ duration = 0.8 }
    ScaleTo{ node = "winnerUnderline", scale = { x = 1, y = 1, z = 1 }, duration = 0.5 }
EndScript{}
StartScript{ name = "OnExit" }
    FadeOut{ node = "winner", duration = 0.3 }
EndScript{}
