-- What to do before the measurement; Back comes in only where the page offers it ("BackButtonIn").

Panel("micDelayAutoInfo", 853.5, 480, 1100, 480)
Label("micDelayAutoInfo", "MicDelayAutoInfo_TitleText", "FE_MicDelay_AutoInfoTitle", -550, -220, 1100, 80, 48)
Label("micDelayAutoInfo", "MicDelayAutoInfo_DescText", "FE_MicDelay_AutoInfoDesc", -500, -120, 1000, 200, 32)
CreateNodeGroup{ name = "micDelayAutoInfoBack", color = 0xFFFFFF00 }
ConnectChild{ parent = "micDelayAutoInfo", child = "micDelayAutoInfoBack" }
Button("micDelayAutoInfoBack", "MicDelayAutoInfo_Back", "FE_Back", -200, 160, 300)
Button("micDelayAutoInfo", "MicDelayAutoInfo_Continue", "FE_Continue", 200, 160, 300)
StartScript{ name = "BackButtonIn" }
    FadeIn{ node = "micDelayAutoInfoBack", duration = 0.3 }
EndScript{}
EnterAndExit("micDelayAutoInfo", 853.5, 480)
