-- Achievements: the award collection and the high-score tables, Back, and the highlighted choice's description.

Panel("achieve", 853.5, 500, 900, 560)
Button("achieve", "GameSelect_Coop", nil, 0, -160, 560)
Button("achieve", "GameSelect_Solo", nil, 0, -70, 560)
Button("achieve", "GameSelect_Back", "FE_Back", 0, 190, 300)
-- The buttons' labels are texts of their own, which the screen fills.
Label("achieve", "ButtonTwoText", "", -280, -192, 560, 64, 32)
Label("achieve", "ButtonOneText", "", -280, -102, 560, 64, 32)
Label("achieve", "DescriptionBoxText", "", -380, 0, 760, 140, 28, 0xC0D0FFFF)
EnterAndExit("achieve", 853.5, 480)
