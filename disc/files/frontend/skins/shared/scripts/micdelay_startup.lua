-- The first run's offer to measure the microphone delay: Cancel and Confirm side by side.

Panel("micDelayStartUp", 853.5, 480, 1100, 480)
Label("micDelayStartUp", "micDelayStartUpTitle", "FE_MicDelay_Title", -550, -220, 1100, 80, 48)
Label("micDelayStartUp", "MicDelayStartUp_Desc", "FE_MicDelay_StartUpDesc", -500, -120, 1000, 200, 32)
Button("micDelayStartUp", "MicDelayStartUp_Cancel", "FE_Cancel", -200, 160, 300)
Button("micDelayStartUp", "MicDelayStartUp_Confirm", "FE_Confirm", 200, 160, 300)
EnterAndExit("micDelayStartUp", 853.5, 480)
