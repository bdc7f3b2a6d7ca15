-- Part selection for duets: the two parts side by side; swapping parts fades them out and in again.

Panel("parts", 853.5, 500, 1200, 480)
Label("parts", "partsTitle", "FE_PartSelect_Title", -600, -230, 1200, 80, 48)
Button("parts", "partButton1", "FE_Part_One", -280, 0, 480)
Button("parts", "partButton2", "FE_Part_Two", 280, 0, 480)
CreateNodeGroup{ name = "partsBack", pos = { x = 200, y = 900 }, color = 0xFFFFFF00 }
CreateNodeGroup{ name = "partsCancel", pos = { x = 1500, y = 900 }, color = 0xFFFFFF00 }
ConnectChild{ parent = "root", child = "partsBack" }
ConnectChild{ parent = "root", child = "partsCancel" }
Label("partsBack", "partsBackText", "FE_Back", -150, -30, 300, 60, 28)
Label("partsCancel", "partsCancelText", "FE_Cancel", -150, -30, 300, 60, 28)

StartScript{ name = "FadePartsOut" }
    FadeOut{ node = "partButton1", duration = 0.15 }
    FadeOut{ node = "partButton2", duration = 0.15 }
EndScript{}
StartScript{ name = "FadePartsIn" }
    FadeIn{ node = "partButton1", duration = 0.15 }
    FadeIn{ node = "partButton2", duration = 0.15 }
EndScript{}
StartScript{ name = "FadeInBack" }
    FadeIn{ node = "partsBack", duration = 0.2 }
EndScript{}
StartScript{ name = "FadeInCancel" }
    FadeIn{ node = "partsCancel", duration = 0.2 }
EndScript{}
EnterAndExit("parts", 853.5, 480)
