-- The running totals of a party: the song just sung on top, then a row per player (name and total) on the
-- backplates of the layout meshes (animesh/frontend/CumulativeScoreSummary/<Solo|Duet|Team>), pair or team totals
-- beside them, and Continue. The page runs the fade-in command of its layout, which puts the texts on the rows the
-- meshes draw and brings in as many as play: "FadeInVs<players>", "FadeInDuet<pairs>", "FadeInTeam<k>" with k + 1
-- players a team.

CreateNodeGroup{ name = "totals", color = 0xFFFFFF00 }
ConnectChild{ parent = "root", child = "totals" }

-- A text of the page, clear until its layout brings it in.
local function Field(name, x, y, w, h, size, xAlign)
    CreateText{ name = name, text = "", font = "menuFont", fontSize = size, pos = { x = x, y = y },
                size = { x = w, y = h }, xAlign = xAlign or "Centre", color = 0xFFFFFF00 }
    ConnectChild{ parent = "totals", child = name }
end

-- Below the band where the song's video shows its lyrics.
Field("Text_Song_Name", 273, 170, 1160, 50, 40)
Field("Text_Movie_Name", 273, 220, 1160, 34, 26)
-- The rows' texts move to their layout's places; their boxes fit every layout.
for k = 1, 8 do
    Field("Text_Name_P" .. k, 0, 0, 340, 52, 32, "Left")
    Field("Text_Score_P" .. k, 0, 0, 250, 52, 32, "Right")
end
-- A pair's or team's total of a ten-match party fits its field.
for k = 1, 4 do
    Field("Text_Score_Team" .. k, 0, 0, 330, 56, 44)
end
Field("Text_Team1_Name", 273, 268, 570, 50, 38)
Field("Text_Team2_Name", 864, 268, 570, 50, 38)

Button("totals", "Continue_Button", "FE_Score_Continue", 853.5, 806, 380)

-- Puts a text at its place in the layout and brings it in.
local function Show(name, x, y)
    SetNode{ node = name, pos = { x = x, y = y } }
    FadeIn{ node = name, duration = 0.3 }
end

-- One row per player, as the Solo meshes lay them out: 62 apart from 276, the total in the field that ends at 1407.
for players = 1, 8 do
    StartScript{ name = "FadeInVs" .. players }
        for k = 1, players do
            local y = 276 + 62 * (k - 1) + 2
            Show("Text_Name_P" .. k, 330, y)
            Show("Text_Score_P" .. k, 1137, y)
        end
    EndScript{}
end

-- A pair a backplate, as the Duet meshes lay them out: 124 apart from 276 and 112 high, the pair's two rows on the
-- left and its total in the field from 1047.
for pairs = 1, 4 do
    StartScript{ name = "FadeInDuet" .. pairs }
        for p = 1, pairs do
            local y = 276 + 124 * (p - 1)
            for r = 0, 1 do
                local k = 2 * (p - 1) + r + 1
                Show("Text_Name_P" .. k, 330, y + 4 + 54 * r)
                Show("Text_Score_P" .. k, 780, y + 4 + 54 * r)
            end
            Show("Text_Score_Team" .. p, 1062, y + 28)
        end
    EndScript{}
end

-- Two teams side by side, as the Team meshes lay them out: team 1 (the odd players) from 273, team 2 from 864, each
-- 570 wide, the team's name and total on top and its players 70 apart from 404.
for k = 1, 3 do
    StartScript{ name = "FadeInTeam" .. k }
        local columns = { 273, 864 }
        for c = 1, 2 do
            local x = columns[c]
            FadeIn{ node = "Text_Team" .. c .. "_Name", duration = 0.3 }
            Show("Text_Score_Team" .. c, x + 120, 326)
            for j = 0, k do
                local row = 2 * j + c
                Show("Text_Name_P" .. row, x + 30, 406 + 70 * j)
                Show("Text_Score_P" .. row, x + 305, 406 + 70 * j)
            end
        end
    EndScript{}
end

StartScript{ name = "ClickContinue" }
    ScaleTo{ node = "Continue_Button", scale = { x = 0.9, y = 0.9, z = 1 }, duration = 0.08 }
    Sleep{ duration = 0.08 }
    ScaleTo{ node = "Continue_Button", scale = { x = 1, y = 1, z = 1 }, duration = 0.08 }
EndScript{}

StartScript{ name = "OnEnter" }
    FadeIn{ node = "totals", duration = 0.3 }
    FadeIn{ node = "Text_Song_Name", duration = 0.3 }
    FadeIn{ node = "Text_Movie_Name", duration = 0.3 }
EndScript{}
StartScript{ name = "OnExit" }
    FadeOut{ node = "totals", duration = 0.25 }
EndScript{}
