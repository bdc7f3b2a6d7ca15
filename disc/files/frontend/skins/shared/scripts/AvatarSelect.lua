-- Avatar selection: four pages of six avatars in two rows of three, the page marks above (the page shown lit),
-- an arrow either side, the highlighted avatar's name and film (or how to earn a locked one), Confirm and Cancel.
-- Each avatar stands on plates the screen fades: "On" marks the profile's avatar, "Over" the selection, "Flash"
-- the choice just made. A locked avatar's hint takes up to two lines above the heading that says it is locked.

Panel("avatars", 853.5, 500, 1200, 760)

PageMarks("avatars", 4, -135, -318, 90, 60, 50, 30)

local function Plate(parent, name, texture, size, colour)
    CreateSprite{ name = name, texture = texture, size = { x = size, y = size }, drawOrigin = "Centre", color = colour }
    ConnectChild{ parent = parent, child = name }
end

for s = 1, 6 do
    local x = -260 + ((s - 1) % 3) * 260
    local y = s <= 3 and -180 or 44
    local button = "Avatar_Button_" .. s
    local bg = "Avatar_BG_" .. s
    CreateNodeGroup{ name = button, pos = { x = x, y = y } }
    ConnectChild{ parent = "avatars", child = button }
    Plate(button, bg .. "_On", "white", 216, 0xFFD24A00)
    Plate(button, bg .. "_Off", "panel", 200, 0xFFFFFF00)
    Plate(button, bg .. "_Normal", "panel", 200, 0xFFFFFFC0)
    Plate(button, bg .. "_Over", "accent", 200, 0xFFFFFF00)
    Plate(button, bg .. "_Flash", "white", 200, 0xFFFFFF00)
    CreateSprite{ name = "Avatar_" .. s, texture = "white", size = { x = 160, y = 160 }, drawOrigin = "Centre" }
    ConnectChild{ parent = button, child = "Avatar_" .. s }
    ButtonLooks(button, bg .. "_Normal")
    StartScript{ name = bg .. "_Action_FadeInOn" }
        FadeIn{ node = bg .. "_On", duration = 0.15 }
    EndScript{}
    StartScript{ name = bg .. "_Action_FadeOutOn" }
        FadeOut{ node = bg .. "_On", duration = 0.15 }
    EndScript{}
    StartScript{ name = bg .. "_Action_FadeInOver" }
        Fade{ node = bg .. "_Over", alpha = 0.8, duration = 0.1 }
    EndScript{}
    StartScript{ name = bg .. "_Action_FadeOutOver" }
        FadeOut{ node = bg .. "_Over", duration = 0.1 }
    EndScript{}
    StartScript{ name = bg .. "_Action_Flash" }
        Fade{ node = bg .. "_Flash", alpha = 0.9, duration = 0.05 }
        Sleep{ duration = 0.05 }
        FadeOut{ node = bg .. "_Flash", duration = 0.3 }
    EndScript{}
end

Button("avatars", "Left_Arrow", "FE_Arrow_Left", -510, -68, 80)
Button("avatars", "Right_Arrow", "FE_Arrow_Right", 510, -68, 80)
Label("avatars", "Text_Char_Name", "", -540, 160, 1080, 70, 30)
Label("avatars", "Text_Movie_Name", "", -540, 232, 1080, 34, 26, 0xC0D0FFFF)
Button("avatars", "Confirm_Button", "FE_Confirm", -170, 304, 300)
Button("avatars", "Cancel_Button", "FE_Cancel", 170, 304, 300)

EnterAndExit("avatars", 853.5, 480)
