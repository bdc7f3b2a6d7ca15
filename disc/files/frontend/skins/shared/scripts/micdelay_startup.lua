-- The first run's offer to measure the microphone delay: Cancel and Confirm side by side.

Panel("micDelayStartUp", 853.5, 480, 1100, 480)
Label("micDelayStartUp", "micDelayStartUpTitle", "FE_MicDelay_Title", -480, -214, 960, 70, 48)
Label("micDelayStartUp", "MicDelayStartUp_Desc", "FE_MicDelay_StartUpDesc", -460, -136, 920, 220, 32)
Button("micDelayStartUp", "MicDelayStartUp_Cancel", "FE_Cancel", -200, 150, 300)
Button("micDelayStartUp", "MicDelayStartUp_Confirm", "FE_Confirm", 200, 150, 300)
EnterAndExit("micDelayStartUp", 853.5, 480)
