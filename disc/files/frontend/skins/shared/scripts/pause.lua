-- The in-song pause menu: Continue, the microphones' volumes (the second's only while it is plugged in) with their
-- ten steps, Retry and Quit. The paused song lies dimmed behind it, and the panel keeps clear of the rows where the
-- two singers' lyrics show.

CreateSprite{ name = "PauseDim", texture = "white", pos = { x = 853.5, y = 480 }, size = { x = 1707, y = 960 },
              drawOrigin = "Centre", color = 0x00000000 }
ConnectChild{ parent = "root", child = "PauseDim" }
Panel("PauseMenu", 853.5, 480, 900, 600)
Label("PauseMenu", "PauseMenu_Title", "FE_Pause_Title", -420, -276, 840, 50, 44)
-- Each button carries its own label, which swells with it when highlighted.
Button("PauseMenu", "PauseMenu_ContinueButton", "FE_Pause_Continue", 0, -186, 500)
Button("PauseMenu", "PauseMenu_RetryButton", "FE_Pause_Retry", 0, 116, 500)
Button("PauseMenu", "PauseMenu_QuitButton", "FE_Pause_Quit", 0, 196, 500)

-- Each microphone's row in a group of its own, so that the second one's can be left out.
for mic = 1, 2 do
    local y = -112 + (mic - 1) * 112
    local p = "PauseMenu_P" .. mic
    local row = p .. "Row"
    CreateNodeGroup{ name = row }
    ConnectChild{ parent = "PauseMenu", child = row }
    Label(row, p .. "VolDesc", "FE_Pause_Mic" .. mic, -420, y - 28, 840, 32, 24)
    y = y + 10
    CreateNodeGroup{ name = p .. "VolumeSelect", pos = { y = y + 20 } }
    ConnectChild{ parent = row, child = p .. "VolumeSelect" }
    Button(row, p .. "ArrowLeft", "FE_Arrow_Left", -360, y + 20, 64)
    Button(row, p .. "ArrowRight", "FE_Arrow_Right", 360, y + 20, 64)
    for step = 1, 10 do
        local x = -300 + step * 55
        CreateSprite{ name = p .. "Base" .. step, texture = "white", pos = { x = x, y = y + 20 },
                      size = { x = 40, y = 40 }, drawOrigin = "Centre", color = 0x40404080 }
        CreateSprite{ name = p .. "Blip" .. step, texture = "accent", pos = { x = x, y = y + 20 },
                      size = { x = 40, y = 40 }, drawOrigin = "Centre", visible = false }
        ConnectChild{ parent = row, child = p .. "Base" .. step }
        ConnectChild{ parent = row, child = p .. "Blip" .. step }
    end
end

-- With one microphone its row goes, Retry and Quit move up into its place and the panel closes up under them (the
-- plate shrinks towards its foot, so it moves up as much again).
StartScript{ name = "OneMicrophone" }
    Hide{ node = "PauseMenu_P2Row" }
    SetNode{ node = "PauseMenu_RetryButton", pos = { x = 0, y = 4 } }
    SetNode{ node = "PauseMenu_QuitButton", pos = { x = 0, y = 84 } }
    SetNode{ node = "PauseMenuPlate", pos = { y = -112 }, scale = { x = 1, y = 0.8133, z = 1 } }
EndScript{}
StartScript{ name = "TwoMicrophones" }
    Show{ node = "PauseMenu_P2Row" }
EndScript{}

StartScript{ name = "OnEnter" }
    SetNode{ node = "PauseMenu", scale = { x = 0.9, y = 0.9, z = 1 } }
    Fade{ node = "PauseDim", alpha = 0.6, duration = 0.2 }
    FadeIn{ node = "PauseMenu", duration = 0.2 }
    ScaleTo{ node = "PauseMenu", scale = { x = 1, y = 1, z = 1 }, duration = 0.25, timeCurve = "boing_curve" }
EndScript{}
StartScript{ name = "OnExit" }
    FadeOut{ node = "PauseDim", duration = 0.2 }
    FadeOut{ node = "PauseMenu", duration = 0.2 }
EndScript{}
