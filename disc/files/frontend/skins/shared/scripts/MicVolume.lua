-- Microphone volume: for each microphone its label, ten steps between two arrows; Confirm and Back.

Panel("micVolume", 853.5, 480, 1000, 560)
Label("micVolume", "micVolumeTitle", "FE_MicVolume_Title", -500, -260, 1000, 80, 48)
for p = 1, 2 do
    local y = -110 + (p - 1) * 160
    Label("micVolume", "Mic_P" .. p, "FE_Pause_Mic" .. p, -400, y - 60, 800, 40, 28)
    CreateNodeGroup{ name = "VolumeSelect_Player" .. p, pos = { y = y } }
    ConnectChild{ parent = "micVolume", child = "VolumeSelect_Player" .. p }
    Button("micVolume", "Left_Arrow_Player" .. p, "FE_Arrow_Left", -380, y, 64)
    Button("micVolume", "Right_Arrow_Player" .. p, "FE_Arrow_Right", 380, y, 64)
    for b = 1, 10 do
        local x = -330 + b * 60
        CreateSprite{ name = "MicVolume_P" .. p .. "Base" .. b, texture = "white", pos = { x = x, y = y },
                      size = { x = 44, y = 44 }, drawOrigin = "Centre", color = 0x40404080 }
        CreateSprite{ name = "MicVolume_P" .. p .. "Blip" .. b, texture = "accent", pos = { x = x, y = y },
                      size = { x = 44, y = 44 }, drawOrigin = "Centre", visible = false }
        ConnectChild{ parent = "micVolume", child = "MicVolume_P" .. p .. "Base" .. b }
        ConnectChild{ parent = "micVolume", child = "MicVolume_P" .. p .. "Blip" .. b }
    end
end
Button("micVolume", "Confirm", "FE_Confirm", 200, 220, 300)
Button("micVolume", "Back", "FE_Back", -200, 220, 300)
EnterAndExit("micVolume", 853.5, 480)
