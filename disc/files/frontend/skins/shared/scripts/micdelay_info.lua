-- The options' microphone delay page: Start, Reset and Back one above the other, and the hovered one's description.

Panel("micDelayInfo", 853.5, 480, 1100, 560)
Label("micDelayInfo", "micDelayInfoTitle", "FE_MicDelay_Title", -480, -254, 960, 70, 48)
Button("micDelayInfo", "MicDelayInfo_Start", nil, 0, -120, 360)
Label("MicDelayInfo_Start", "MicDelayInfo_StartText", "FE_MicDelay_Start", -180, -32, 360, 64, 32)
Button("micDelayInfo", "MicDelayInfo_Reset", nil, 0, -30, 360)
Label("MicDelayInfo_Reset", "MicDelayInfo_ResetText", "FE_MicDelay_Reset", -180, -32, 360, 64, 32)
Button("micDelayInfo", "MicDelayInfo_Back", "FE_Back", 0, 60, 360)
Label("micDelayInfo", "MicDelayInfo_DescText", "", -460, 116, 920, 120, 28, 0xC0D0FFFF)
EnterAndExit("micDelayInfo", 853.5, 480)
