-- Nothing was measured: what went wrong, and whether to try again.

Panel("micDelayFailed", 853.5, 480, 1100, 480)
Label("micDelayFailed", "MicDelayFailed_Text", "FE_MicDelay_Failed", -550, -220, 1100, 80, 40)
Label("micDelayFailed", "MicDelayFailed_Desc", "FE_MicDelay_FailedDesc", -500, -130, 1000, 140, 28)
Label("micDelayFailed", "MicDelayFailed_Retry", "FE_MicDelay_Retry", -500, 30, 1000, 60, 32)
Button("micDelayFailed", "MicDelayFailed_Cancel", "FE_Cancel", -200, 160, 300)
Button("micDelayFailed", "MicDelayFailed_Confirm", "FE_Confirm", 200, 160, 300)
EnterAndExit("micDelayFailed", 853.5, 480)
