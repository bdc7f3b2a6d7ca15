-- Nothing was measured: what went wrong (on up to two lines), and whether to try again.

Panel("micDelayFailed", 853.5, 480, 1100, 480)
Label("micDelayFailed", "MicDelayFailed_Text", "FE_MicDelay_Failed", -480, -216, 960, 86, 36)
Label("micDelayFailed", "MicDelayFailed_Desc", "FE_MicDelay_FailedDesc", -460, -126, 920, 96, 28)
Label("micDelayFailed", "MicDelayFailed_Retry", "FE_MicDelay_Retry", -460, -26, 920, 50, 32)
Button("micDelayFailed", "MicDelayFailed_Cancel", "FE_Cancel", -200, 150, 300)
Button("micDelayFailed", "MicDelayFailed_Confirm", "FE_Confirm", 200, 150, 300)
EnterAndExit("micDelayFailed", 853.5, 480)
