-- Theme: the theme's picture between its arrows, the page icons for the six themes, Confirm and Back.

Panel("themeSelect", 853.5, 480, 1200, 640)
Label("themeSelect", "themeSelectTitle", "FE_Theme_Title", -600, -300, 1200, 80, 48)
CreateNodeGroup{ name = "ThemeSelect", pos = { y = -75 } }
ConnectChild{ parent = "themeSelect", child = "ThemeSelect" }
local colours = { 0xF7B267FF, 0x4A90D9FF, 0x6DBE63FF, 0xD94AD0FF, 0xE8643CFF, 0x3C3C8CFF }
for n = 1, 6 do
    CreateSprite{ name = "Theme" .. n, texture = "white", size = { x = 480, y = 270 }, drawOrigin = "Centre",
                  color = colours[n], visible = n == 1 }
    ConnectChild{ parent = "ThemeSelect", child = "Theme" .. n }
    local x = (n - 3.5) * 70
    CreateSprite{ name = "Page" .. n, texture = "white", pos = { x = x, y = 95 }, size = { x = 40, y = 40 },
                  drawOrigin = "Centre", color = 0x404040FF }
    CreateSprite{ name = "Page" .. n .. "_On", texture = "accent", pos = { x = x, y = 95 }, size = { x = 40, y = 40 },
                  drawOrigin = "Centre", visible = n == 1 }
    ConnectChild{ parent = "themeSelect", child = "Page" .. n }
    ConnectChild{ parent = "themeSelect", child = "Page" .. n .. "_On" }
    -- The screen writes the page's number (a text naming none would be looked up as a label).
    Label("themeSelect", "" .. n, "", x - 20, 75, 40, 40, 24)
end
CreateSprite{ name = "Theme_Locked", texture = "bar", size = { x = 480, y = 270 }, drawOrigin = "Centre",
              color = 0xFFFFFF00, visible = false }
ConnectChild{ parent = "ThemeSelect", child = "Theme_Locked" }
-- Room for two lines: a locked theme names the award that unlocks it.
Label("themeSelect", "Text_Movie_Name", "FE_Theme_Name", -500, 125, 1000, 70, 28)
Button("themeSelect", "Left_Arrow", "FE_Arrow_Left", -320, -75, 64)
Button("themeSelect", "Right_Arrow", "FE_Arrow_Right", 320, -75, 64)
Button("themeSelect", "Confirm", "FE_Confirm", 200, 260, 300)
Button("themeSelect", "Back", "FE_Back", -200, 260, 300)

-- The page shown: its indicator lit and, for a theme the player has, its picture; a locked theme shows the lock.
local function ShowPage(page, picture)
    for n = 1, 6 do
        if n == page then
            Show{ node = "Page" .. n .. "_On" }
        else
            Hide{ node = "Page" .. n .. "_On" }
        end
        if n == page and picture then
            Show{ node = "Theme" .. n }
        else
            Hide{ node = "Theme" .. n }
        end
    end
end
for page = 1, 6 do
    StartScript{ name = "TurnOnPageTheme" .. page }
        ShowPage(page, true)
    EndScript{}
    StartScript{ name = "TurnOnPageInd" .. page }
        ShowPage(page, false)
    EndScript{}
end
-- The lock fades in over a locked page and is gone at once from a page the player has.
StartScript{ name = "FadeInLock" }
    Show{ node = "Theme_Locked" }
    Fade{ node = "Theme_Locked", alpha = 1, duration = 0.2 }
EndScript{}
StartScript{ name = "FadeOutLock" }
    Hide{ node = "Theme_Locked" }
EndScript{}

EnterAndExit("themeSelect", 853.5, 480)
