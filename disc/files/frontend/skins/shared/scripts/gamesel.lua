-- Game selection: the game types as a column of buttons on a panel.

Panel("gameSel", 853.5, 520, 760, 560)
Label("gameSel", "gameSelTitle", "FE_GameSelect_Title", -380, -270, 760, 80, 48)
local games = { "FE_Game_Solo", "FE_Game_Versus", "FE_Game_Duet", "FE_Game_Party" }
for i = 1, #games do
    Button("gameSel", "gameSelButton" .. i, games[i], 0, -150 + i * 90, 560)
end
EnterAndExit("gameSel", 853.5, 480)
