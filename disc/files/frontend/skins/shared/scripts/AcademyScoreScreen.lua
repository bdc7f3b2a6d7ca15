-- A lesson's result: its name, the score counting up, one to four grade badges (bronze, silver, gold, gold star)
-- appearing one by one, the grade's title, then the next grade's badge with the score it needs (bronze, after a lesson
-- sung at 0, without one), or praise for a gold star; Continue. The badges sit on their own at the places the
-- screen's layout marks, where their sparkles go off.

Panel("academyScore", 853.5, 500, 1100, 700)
Label("academyScore", "Lesson_Name_Text", "", -550, -320, 1100, 70, 48)
Label("academyScore", "PlayerScore", "FE_Score_Points", -400, -230, 800, 110, 80)
Label("academyScore", "Player_Title", "", -400, 90, 800, 60, 40, 0xF0C08000)
Label("academyScore", "Great_Text", "", -400, 170, 800, 60, 36, 0xFFFFFF00)

local grades = { "Bronze", "Silver", "Gold", "GoldStar" }
local medals = { "medal_bronze", "medal_silver", "medal_gold", "medal_goldstar" }
local layers = { "Bronze_Icon", "Silver_Icon", "Gold_Icon", "Gold_Star_Icon" }
for g = 1, #grades do
    -- In the layout's marks: 80 x 80 from x = 648.5 in steps of 110, y from 430.
    local icon = layers[g]
    CreateSprite{ name = icon, texture = medals[g], pos = { x = 648.5 + (g - 1) * 110, y = 430 },
                  size = { x = 80, y = 80 }, scale = { x = 0, y = 0, z = 1 } }
    ConnectChild{ parent = "root", child = icon }
    StartScript{ name = "FadeIn" .. grades[g] .. "Icon" }
        ScaleTo{ node = icon, scale = { x = 1, y = 1, z = 1 }, duration = 0.3, timeCurve = "boing_curve" }
    EndScript{}
end

-- The next grade: its badge and the score it needs.
CreateNodeGroup{ name = "nextGrade", pos = { y = 200 }, color = 0xFFFFFF00 }
ConnectChild{ parent = "academyScore", child = "nextGrade" }
Label("nextGrade", "Next_Award_Text", "", -400, -25, 360, 50, 28)
for g = 1, #grades do
    local icon = "Next_Icon_" .. grades[g]
    CreateSprite{ name = icon, texture = medals[g], pos = { x = 0 }, size = { x = 44, y = 44 }, drawOrigin = "Centre",
                  color = 0xFFFFFF00 }
    ConnectChild{ parent = "nextGrade", child = icon }
    StartScript{ name = "FadeIn" .. grades[g] .. "NextIcon" }
        FadeIn{ node = icon, duration = 0.3 }
    EndScript{}
end
Label("nextGrade", "Score_Target", "", 40, -25, 360, 50, 32)
StartScript{ name = "FadeInNextAwardText" }
    FadeIn{ node = "nextGrade", duration = 0.3 }
EndScript{}
StartScript{ name = "FadeInGreatText" }
    FadeIn{ node = "Great_Text", duration = 0.3 }
EndScript{}
StartScript{ name = "FadeInPlayerTitle" }
    FadeIn{ node = "Player_Title", duration = 0.3 }
EndScript{}

Button("academyScore", "Continue_Button", "FE_Continue", 0, 290, 340)

StartScript{ name = "OnEnter" }
    MoveTo{ node = "academyScore", translation = { x = 853.5, y = 480 }, duration = 0.35 }
    FadeIn{ node = "academyScore", duration = 0.3 }
EndScript{}
StartScript{ name = "OnExit" }
    FadeOut{ node = "academyScore", duration = 0.25 }
    for g = 1, #layers do FadeOut{ node = layers[g], duration = 0.25 } end
EndScript{}
