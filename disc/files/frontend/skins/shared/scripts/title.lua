-- The title: the game's name on a plate above the middle of the screen, with an underline that grows in.

-- Commands before a sleep all start in one pass, so the starting look is set here, not by a fade in the script.
CreateNodeGroup{ name = "titleGroup", pos = { x = 853.5, y = 330 }, scale = { x = 0.6, y = 0.6 }, color = 0xFFFFFF00 }
ConnectChild{ parent = "root", child = "titleGroup" }
CreateSprite{ name = "titlePlate", texture = "panel", size = { x = 900, y = 260 }, drawOrigin = "Centre" }
CreateSprite{ name = "titleUnderline", texture = "accent", pos = { x = -350, y = 100 },
              size = { x = 700, y = 12 }, scale = { x = 0, y = 1, z = 1 } }
CreateText{ name = "titleName", text = "FE_Title_Name", font = "headingFont", fontSize = 64,
            pos = { x = -450, y = -120 }, size = { x = 900, y = 140 } }
CreateText{ name = "titleTagline", text = "FE_Title_Tagline", font = "menuFont", fontSize = 36,
            pos = { x = -450, y = 10 }, size = { x = 900, y = 70 }, color = 0xF0C080FF }
ConnectChild{ parent = "titleGroup", child = "titlePlate" }
ConnectChild{ parent = "titleGroup", child = "titleUnderline" }
ConnectChild{ parent = "titleGroup", child = "titleName" }
ConnectChild{ parent = "titleGroup", child = "titleTagline" }

-- Moves after a sleep are applied again when the script completes, so only absolute ones follow it.
StartScript{ name = "OnEnter" }
    FadeIn{ node = "titleGroup", duration = 0.4 }
    ScaleTo{ node = "titleGroup", scale = { x = 1, y = 1, z = 1 }, duration = 0.6, timeCurve = "boing_curve" }
    Sleep{ duration = 0.6 }
    ScaleTo{ node = "titleUnderline", scale = { x = 1, y = 1, z = 1 }, duration = 0.4 }
EndScript{}

StartScript{ name = "OnExit" }
    FadeOut{ node = "titleGroup", duration = 0.3 }
    MoveTo{ node = "titleGroup", translation = { x = 853.5, y = 250 }, duration = 0.3, timeCurve = "speed_up_curve" }
EndScript{}
