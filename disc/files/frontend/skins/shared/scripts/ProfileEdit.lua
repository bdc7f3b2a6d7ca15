-- The profile editor: the eight profiles as a row of numbered marks (the one shown lit), the profile's avatar
-- between the arrows that browse them, its name, the buttons that rename it and change its avatar, Confirm and
-- Cancel. "TurnOnPage<n>" lights profile n's mark.

Panel("profile", 853.5, 500, 1000, 720)

PageMarks("profile", 8, -315, -300, 90, 60, 60, 32)

-- The profile shown: its avatar on a plate that is the row's button, with an arrow either side, and its name.
CreateNodeGroup{ name = "BlankArrowButton", pos = { y = -120 } }
ConnectChild{ parent = "profile", child = "BlankArrowButton" }
CreateSprite{ name = "BlankArrowButtonPlate", texture = "accent", size = { x = 260, y = 230 }, drawOrigin = "Centre",
              color = 0xFFFFFFC0 }
ConnectChild{ parent = "BlankArrowButton", child = "BlankArrowButtonPlate" }
ButtonLooks("BlankArrowButton", "BlankArrowButtonPlate")
CreateSprite{ name = "Avatar", texture = "white", pos = { y = -120 }, size = { x = 200, y = 200 },
              drawOrigin = "Centre" }
ConnectChild{ parent = "profile", child = "Avatar" }
Button("profile", "Left_Arrow", "FE_Arrow_Left", -220, -120, 80)
Button("profile", "Right_Arrow", "FE_Arrow_Right", 220, -120, 80)
-- Room for the widest eight-letter name.
Label("profile", "Name", "", -360, 10, 720, 70, 52)

-- Wide enough for the longest of the nine languages' labels on one line.
Button("profile", "Name_Edit_Button", nil, 0, 130, 560)
Label("Name_Edit_Button", "NameEditButtonText", "", -270, -32, 540, 64, 32)
Button("profile", "Avatar_Edit_Button", nil, 0, 210, 560)
Label("Avatar_Edit_Button", "AvatarEditButtonText", "", -270, -32, 540, 64, 32)
Button("profile", "Confirm_Button", "FE_Confirm", -170, 300, 300)
Button("profile", "Cancel_Button", "FE_Cancel", 170, 300, 300)

EnterAndExit("profile", 853.5, 480)
