-- The paused song video: a dark veil and a small panel with the pause text.

CreateSprite{ name = "vidPauseVeil", texture = "white", size = { x = 1707, y = 960 }, color = 0x00000000 }
ConnectChild{ parent = "root", child = "vidPauseVeil" }
Panel("vidPause", 853.5, 480, 600, 200)
Label("vidPause", "vidPauseText", "FE_Video_Paused", -300, -50, 600, 100, 40)

StartScript{ name = "OnEnter" }
    Fade{ node = "vidPauseVeil", alpha = 0.5, duration = 0.2 }
    FadeIn{ node = "vidPause", duration = 0.2 }
EndScript{}
StartScript{ name = "OnExit" }
    FadeOut{ node = "vidPauseVeil", duration = 0.2 }
    FadeOut{ node = "vidPause", duration = 0.2 }
EndScript{}
