-- Game type selection: together, versus and solo, Back, and the highlighted type's description.

Panel("gameSel", 853.5, 520, 900, 620)
Label("gameSel", "gameSelTitle", "FE_GameSelect_Title", -450, -300, 900, 80, 48)
Button("gameSel", "GameSelect_Coop", nil, 0, -160, 560)
Button("gameSel", "GameSelect_Vs", nil, 0, -70, 560)
Button("gameSel", "GameSelect_Solo", nil, 0, 20, 560)
Button("gameSel", "GameSelect_Back", "FE_Back", 0, 250, 300)
-- The buttons' labels are texts of their own, which the screen places on its layout.
Label("gameSel", "Coop_Text", "FE_Game_Duet", -280, -192, 560, 64, 32)
Label("gameSel", "Vs_Text", "FE_Game_Versus", -280, -102, 560, 64, 32)
Label("gameSel", "Solo_Text", "FE_Game_Solo", -280, -12, 560, 64, 32)
Label("gameSel", "Desc_Text", "FE_GameSelect_Desc", -420, 80, 840, 120, 28, 0xC0D0FFFF)
EnterAndExit("gameSel", 853.5, 480)
