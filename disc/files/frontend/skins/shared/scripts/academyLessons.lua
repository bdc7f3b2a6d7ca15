-- A topic's five lessons, each with its name and, once sung, its best grade as a coloured badge (bronze, silver,
-- gold, and a pale gold for the gold star); Back, and the highlighted lesson's description. The screen writes the
-- names and the description and runs "Lesson<n>FadeIn<grade>" for every lesson that has a grade.

Panel("lessons", 853.5, 500, 1000, 700)
local grades = { { "Bronze", 0xCD7F32FF }, { "Silver", 0xC8C8D2FF }, { "Gold", 0xFFC828FF }, { "Gold_Star", 0xFFF07CFF } }
for n = 1, 5 do
    local button = "Lesson_Button_" .. n
    local y = -270 + (n - 1) * 90
    Button("lessons", button, nil, 0, y, 640)
    Label(button, "Text_Lesson_" .. n, "", -300, -32, 520, 64, 32)
    for g = 1, #grades do
        local badge = "Lesson_Icon_" .. n .. "_" .. grades[g][1]
        CreateSprite{ name = badge, texture = "white", pos = { x = 270, y = 0 }, size = { x = 44, y = 44 },
                      drawOrigin = "Centre", color = grades[g][2] - 0xFF }
        ConnectChild{ parent = button, child = badge }
        StartScript{ name = "Lesson" .. n .. "FadeIn" .. string.gsub(grades[g][1], "_", "") }
            FadeIn{ node = badge, duration = 0.3 }
        EndScript{}
    end
end
Label("lessons", "Text_Description_Box", "", -460, 170, 920, 80, 28, 0xC0D0FFFF)
Button("lessons", "Back_Button", "FE_Back", 0, 290, 300)
EnterAndExit("lessons", 853.5, 480)
