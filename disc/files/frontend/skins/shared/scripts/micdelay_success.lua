-- The delay was measured.

Panel("micDelaySuccess", 853.5, 480, 1000, 400)
Label("micDelaySuccess", "micDelaySuccessTitle", "FE_MicDelay_Title", -500, -180, 1000, 80, 48)
Label("micDelaySuccess", "MicDelaySuccess_Desc", "FE_MicDelay_SuccessDesc", -450, -80, 900, 120, 32)
Button("micDelaySuccess", "MicDelaySuccess_Confirm", "FE_Confirm", 0, 120, 300)
EnterAndExit("micDelaySuccess", 853.5, 480)
