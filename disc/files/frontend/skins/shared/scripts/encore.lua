-- The encore: the song's video fills the screen; a band along the bottom holds the voice effects and Back, the
-- description of the highlighted effect and a bar under the one in use. The menu frame stays away from the video.
-- The band stays inside the picture of a 4:3 set.

Panel("encore", 853.5, 900, 1270, 250)
Label("encore", "encoreTitle", "FE_Encore_Title", -585, -112, 260, 56, 38)
Label("encore", "Encore_DescText", "FE_Encore_NoEffect", -313, -108, 890, 50, 26, 0xC0D0FFFF)

local buttons = { { "Encore_NoEffect", "FE_Encore_NoEffect" }, { "Encore_Effect1", "FE_Encore_Echo" },
                  { "Encore_Effect2", "FE_Encore_Robot" }, { "Encore_Effect3", "FE_Encore_Chipmunk" },
                  { "Cancel_Button", "FE_Back" } }
for i = 1, #buttons do
    local name = buttons[i][1]
    -- A label too long for one line takes two.
    Button("encore", name, buttons[i][2], (i - 3) * 232, 30, 212, 24)
    ChoiceMark(name, 180, 28)
end

StartScript{ name = "OnEnter" }
    Hide{ node = "frame" }
    MoveTo{ node = "encore", translation = { x = 853.5, y = 835 }, duration = 0.35 }
    FadeIn{ node = "encore", duration = 0.3 }
EndScript{}
StartScript{ name = "OnExit" }
    FadeOut{ node = "encore", duration = 0.25 }
EndScript{}
