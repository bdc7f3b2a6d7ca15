-- The winner of a party match: a banner with the winner's name, which the screen fills in.

Panel("winner", 853.5, 480, 1100, 320)
Label("winner", "winnerTitle", "FE_Winner_Title", -550, -140, 1100, 80, 48)
Label("winner", "Desc_Text", "FE_Winner_Name", -550, -20, 1100, 120, 64, 0xF0C080FF)
CreateSprite{ name = "winnerUnderline", texture = "accent", pos = { x = -400, y = 110 }, size = { x = 800, y = 10 },
              scale = { x = 0, y = 1, z = 1 } }
ConnectChild{ parent = "winner", child = "winnerUnderline" }

StartScript{ name = "OnEnter" }
    SetNode{ node = "winner", scale = { x = 0.5, y = 0.5, z = 1 } }
    FadeIn{ node = "winner", duration = 0.3 }
    ScaleTo{ node = "winner", scale = { x = 1, y = 1, z = 1 }, duration = 0.8, timeCurve = "boing_curve" }
    Sleep{ duration = 0.8 }
    ScaleTo{ node = "winnerUnderline", scale = { x = 1, y = 1, z = 1 }, duration = 0.5 }
EndScript{}
StartScript{ name = "OnExit" }
    FadeOut{ node = "winner", duration = 0.3 }
EndScript{}
