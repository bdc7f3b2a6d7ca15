-- Nothing was measured: what went wrong (on up to two lines), and whether to try again.

Panel("micDelayFailed", 853.5, 480, 1100, 480)
Label("micDelayFailed", "MicDelayFailed_Text", "FE_MicDelay_Failed", -480, -218, 960, 80, 32)
Label("micDelayFailed", "MicDelayFailed_Desc", "FE_MicDelay_FailedDesc", -460, -130, 920, 98, 28)
Label("micDelayFailed", "MicDelayFailed_Retry", "FE_MicDelay_Retry", -460, -24, 920, 48, 32)
Button("micDelayFailed", "MicDelayFailed_Cancel", "FE_Cancel", -200, 150, 300)
Button("micDelayFailed", "MicDelayFailed_Confirm", "FE_Confirm", 200, 150, 300)
EnterAndExit("micDelayFailed", 853.5, 480)
