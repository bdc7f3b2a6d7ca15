-- The attract mode: the videos play behind; only a prompt along the bottom band, pulsing gently.

CreateNodeGroup{ name = "attract", pos = { x = 853.5, y = 912 }, color = 0xFFFFFF00 }
ConnectChild{ parent = "root", child = "attract" }
Label("attract", "attractPrompt", "FE_Attract_Prompt", -600, -40, 1200, 80, 36)

StartScript{ name = "OnEnter" }
    FadeIn{ node = "attract", duration = 1.0 }
EndScript{}
StartScript{ name = "OnExit" }
    FadeOut{ node = "attract", duration = 0.3 }
EndScript{}
