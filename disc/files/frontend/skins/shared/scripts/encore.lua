-- The encore: a single line that the song is sung once more, with a slow turn of the plate as it arrives.

Panel("encore", 853.5, 480, 900, 240)
Label("encore", "encoreText", "FE_Encore_Title", -450, -60, 900, 120, 56)

StartScript{ name = "OnEnter" }
    SetNode{ node = "encore", rot = -10 }
    FadeIn{ node = "encore", duration = 0.5 }
    Rotate{ node = "encore", rotation = 10, duration = 0.5, timeCurve = "boing_curve" }
EndScript{}
StartScript{ name = "OnExit" }
    FadeOut{ node = "encore", duration = 0.3 }
EndScript{}
