-- Part selection for duets: each singer with their avatar, name and part, the song, and Switch, Continue and
-- Back or Cancel; swapping parts fades the part texts out and in again.

-- The panel and its buttons stay inside the picture of a 4:3 set and clear of its rim.
Panel("parts", 853.5, 500, 1270, 660)
Label("parts", "Text_Prompt", "FE_PartSelect_Title", -560, -298, 1120, 50, 36)
Label("parts", "Text_Song_Name", "FE_SongSelect_Title", -560, -248, 1120, 52, 44)
Label("parts", "Text_Movie_Name", "FE_SongSelect_Artist", -560, -196, 1120, 36, 26, 0xC0D0FFFF)
for p = 1, 2 do
    local x = -320 + (p - 1) * 640
    CreateSprite{ name = "Avatar_P" .. p, texture = "white", pos = { x = x, y = -90 }, size = { x = 120, y = 120 },
                  drawOrigin = "Centre", color = 0x80A0E0FF }
    ConnectChild{ parent = "parts", child = "Avatar_P" .. p }
    Label("parts", "Name_P" .. p, "FE_Summary_Player" .. p, x - 230, -22, 460, 48, 32)
    Label("parts", "Part_P" .. p, "FE_Part_" .. (p == 1 and "One" or "Two"), x - 230, 26, 460, 44, 28, 0xF0C080FF)
end
Button("parts", "Switch_Button", nil, 0, 122, 360)
Label("Switch_Button", "Switch_Button_Text", "FE_Part_One", -170, -32, 340, 64, 30)
Button("parts", "Continue_Button", "FE_Summary_Start", 320, 226, 300, 30)
-- Only one of Back and Cancel shows: each waits unseen in its own group until the page fades it in.
local choices = { "Back", "Cancel" }
for i = 1, #choices do
    local name = choices[i]
    CreateNodeGroup{ name = "parts" .. name, pos = { x = -320, y = 226 }, color = 0xFFFFFF00 }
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
