-- Screen size: a frame the size of the picture, the size control between its arrows, Confirm and Back.

Panel("screenScale", 853.5, 480, 1000, 520)
Label("screenScale", "screenScaleTitle", "FE_ScreenScale_Title", -500, -240, 1000, 80, 48)
CreateNodeGroup{ name = "ScreenSizeSelect" }
ConnectChild{ parent = "screenScale", child = "ScreenSizeSelect" }
Label("ScreenSizeSelect", "ScreenSize1_Text", "FE_ScreenScale_Size", -200, -70, 400, 140, 40)
Button("screenScale", "Left_Arrow", "FE_Arrow_Left", -300, 0, 64)
Button("screenScale", "Right_Arrow", "FE_Arrow_Right", 300, 0, 64)
Button("screenScale", "Confirm", "FE_Confirm", 200, 180, 300)
Button("screenScale", "Back", "FE_Back", -200, 180, 300)
EnterAndExit("screenScale", 853.5, 480)
