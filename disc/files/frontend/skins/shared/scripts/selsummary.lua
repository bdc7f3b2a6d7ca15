-- Song summary: the chosen song, each singer's difficulty, and the start button.

Panel("summary", 853.5, 500, 1000, 560)
Label("summary", "summaryTitle", "FE_Summary_Title", -500, -270, 1000, 80, 48)
for p = 1, 2 do
    local y = -140 + (p - 1) * 120
    Label("summary", "summaryPlayer" .. p, "FE_Summary_Player" .. p, -440, y, 400, 60, 32)
    Button("summary", "summaryDifficulty" .. p, "FE_Difficulty_Medium", 220, y + 30, 360)
end
Button("summary", "summaryStart", "FE_Summary_Start", 0, 200, 420)
EnterAndExit("summary", 853.5, 480)
