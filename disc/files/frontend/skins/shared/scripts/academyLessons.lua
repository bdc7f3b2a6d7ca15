-- A topic's five lessons, each with its name and, once graded, its best grade as a medal (bronze, silver, gold, and
-- gold with a star); Back, and the highlighted lesson's description. The screen writes the names and the
-- description and runs "Lesson<n>FadeIn<grade>" for every lesson that has a grade.

Panel("lessons", 853.5, 500, 1000, 700)
local grades = { { "Bronze", "medal_bronze" }, { "Silver", "medal_silver" }, { "Gold", "medal_gold" },
                 { "Gold_Star", "medal_goldstar" } }
for n = 1, 5 do
    local button = "Lesson_Button_" .. n
    local y = -270 + (n - 1) * 90
    Button("lessons", button, nil, 0, y, 640)
    Label(button, "Text_Lesson_" .. n, "", -300, -32, 520, 64, 32)
    for g = 1, #grades do
        local badge = "Lesson_Icon_" .. n .. "_" .. grades[g][1]
        CreateSprite{ name = badge, texture = grades[g][2], pos = { x = 270, y = 0 }, size = { x = 44, y = 44 },
                      drawOrigin = "Centre", color = 0xFFFFFF00 }
        ConnectChild{ parent = button, child = badge }
        StartScript{ name = "Lesson" .. n .. "FadeIn" .. string.gsub(grades[g][1], "_", "") }
            FadeIn{ node = badge, duration = 0.3 }
        EndScript{}
    end
end
Label("lessons", "Text_Description_Box", "", -460, 170, 920, 80, 28, 0xC0D0FFFF)
Button("lessons", "Back_Button", "FE_Back", 0, 290, 300)
EnterAndExit("lessons", 853.5, 480)
