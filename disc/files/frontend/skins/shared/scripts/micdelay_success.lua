-- The delay was measured.

Panel("micDelaySuccess", 853.5, 480, 1000, 400)
Label("micDelaySuccess", "micDelaySuccessTitle", "FE_MicDelay_Title", -440, -174, 880, 70, 48)
Label("micDelaySuccess", "MicDelaySuccess_Desc", "FE_MicDelay_SuccessDesc", -420, -96, 840, 150, 32)
Button("micDelaySuccess", "MicDelaySuccess_Confirm", "FE_Confirm", 0, 112, 300)
EnterAndExit("micDelaySuccess", 853.5, 480)
