-- What to do before the measurement; Back comes in only where the page offers it ("BackButtonIn").

Panel("micDelayAutoInfo", 853.5, 480, 1100, 480)
Label("micDelayAutoInfo", "MicDelayAutoInfo_TitleText", "FE_MicDelay_AutoInfoTitle", -480, -214, 960, 70, 48)
Label("micDelayAutoInfo", "MicDelayAutoInfo_DescText", "FE_MicDelay_AutoInfoDesc", -460, -136, 920, 220, 32)
CreateNodeGroup{ name = "micDelayAutoInfoBack", color = 0xFFFFFF00 }
ConnectChild{ parent = "micDelayAutoInfo", child = "micDelayAutoInfoBack" }
Button("micDelayAutoInfoBack", "MicDelayAutoInfo_Back", "FE_Back", -200, 150, 300)
Button("micDelayAutoInfo", "MicDelayAutoInfo_Continue", "FE_Continue", 200, 150, 300)
StartScript{ name = "BackButtonIn" }
    FadeIn{ node = "micDelayAutoInfoBack", duration = 0.3 }
EndScript{}
EnterAndExit("micDelayAutoInfo", 853.5, 480)
