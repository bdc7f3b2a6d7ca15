-- Part selection for duets: each singer with their avatar, name and part, the song, and Switch, Continue and
-- Back or Cancel; swapping parts fades the part texts out and in again.

Panel("parts", 853.5, 500, 1300, 620)
Label("parts", "Text_Prompt", "FE_PartSelect_Title", -650, -300, 1300, 60, 40)
Label("parts", "Text_Song_Name", "FE_SongSelect_Title", -650, -240, 1300, 60, 44)
Label("parts", "Text_Movie_Name", "FE_SongSelect_Artist", -650, -180, 1300, 44, 28, 0xC0D0FFFF)
for p = 1, 2 do
    local x = -330 + (p - 1) * 660
    CreateSprite{ name = "Avatar_P" .. p, texture = "white", pos = { x = x, y = -40 }, size = { x = 120, y = 120 },
                  drawOrigin = "Centre", color = 0x80A0E0FF }
    ConnectChild{ parent = "parts", child = "Avatar_P" .. p }
    Label("parts", "Name_P" .. p, "FE_Summary_Player" .. p, x - 250, 30, 500, 50, 32)
    Label("parts", "Part_P" .. p, "FE_Part_" .. (p == 1 and "One" or "Two"), x - 250, 85, 500, 50, 30, 0xF0C080FF)
end
Button("parts", "Switch_Button", nil, 0, 180, 360)
Label("Switch_Button", "Switch_Button_Text", "FE_Part_One", -180, -32, 360, 64, 30)
Button("parts", "Continue_Button", "FE_Summary_Start", 330, 260, 300)
-- Only one of Back and Cancel shows: each waits unseen in its own group until the page fades it in.
local choices = { "Back", "Cancel" }
for i = 1, #choices do
    local name = choices[i]
    CreateNodeGroup{ name = "parts" .. name, pos = { x = -330, y = 260 }, color = 0xFFFFFF00 }
    ConnectChild{ parent = "parts", child = "parts" .. name }
    Button("parts" .. name, name .. "_Button", "FE_" .. name, 0, 0, 300)
end

StartScript{ name = "FadePartsOut" }
    FadeOut{ node = "Part_P1", duration = 0.15 }
    FadeOut{ node = "Part_P2", duration = 0.15 }
EndScript{}
StartScript{ name = "FadePartsIn" }
    FadeIn{ node = "Part_P1", duration = 0.15 }
    FadeIn{ node = "Part_P2", duration = 0.15 }
EndScript{}
StartScript{ name = "FadeInBack" }
    FadeIn{ node = "partsBack", duration = 0.2 }
EndScript{}
StartScript{ name = "FadeInCancel" }
    FadeIn{ node = "partsCancel", duration = 0.2 }
EndScript{}
EnterAndExit("parts", 853.5, 480)
