-- The measurement: speaker and microphone, nine blips lit one by one as the tones are heard ("Blip1On" to
-- "Blip9On", all dark again with "BlipsOff"), and Cancel.

Panel("micDelayAuto", 853.5, 480, 1100, 520)
Label("micDelayAuto", "MicDelayAuto_DescText", "FE_MicDelay_AutoDesc", -460, -226, 920, 100, 32)
CreateSprite{ name = "MicDelayAuto_Speaker", texture = "accent", pos = { x = -400, y = -40 }, size = { x = 120, y = 120 },
              drawOrigin = "Centre" }
CreateSprite{ name = "MicDelayAuto_Mic", texture = "accent", pos = { x = 400, y = -40 }, size = { x = 60, y = 120 },
              drawOrigin = "Centre" }
ConnectChild{ parent = "micDelayAuto", child = "MicDelayAuto_Speaker" }
ConnectChild{ parent = "micDelayAuto", child = "MicDelayAuto_Mic" }
for b = 1, 9 do
    local name = "MicDelayAuto_Blip" .. b
    CreateSprite{ name = name, texture = "white", pos = { x = -280 + b * 56, y = -40 }, size = { x = 40, y = 40 },
                  drawOrigin = "Centre", color = 0xFFFFFF40 }
    ConnectChild{ parent = "micDelayAuto", child = name }
    StartScript{ name = "Blip" .. b .. "On" }
        Fade{ node = name, alpha = 1, duration = 0.1 }
    EndScript{}
end
StartScript{ name = "BlipsOff" }
for b = 1, 9 do
    Fade{ node = "MicDelayAuto_Blip" .. b, alpha = 0.25, duration = 0.1 }
end
EndScript{}
Button("micDelayAuto", "MicDelayAuto_Cancel", "FE_Cancel", 0, 170, 300)
EnterAndExit("micDelayAuto", 853.5, 480)
