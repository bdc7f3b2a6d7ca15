-- The award collection: the screen draws the award tiles itself (four columns by three rows, page after page)
-- over this frame: the rows' category names on the left, the page arrows either side of the grid, the hovered
-- award's name, description and progress below it, and Back with the page marks. "TurnOnPage<n>" lights page n's
-- mark; Confirm, Continue and Cancel stay hidden. Everything stays inside the panel's rim, in the picture of a 4:3
-- set; the tiles' places are the layout mesh's (animesh/frontend/AwardMenu/AwardMenu_layout.ams).

CreateNodeGroup{ name = "awards", color = 0xFFFFFF00 }
ConnectChild{ parent = "root", child = "awards" }
CreateSprite{ name = "awardsPlate", texture = "panel", pos = { x = 853.5, y = 470 }, size = { x = 1270, y = 750 },
              drawOrigin = "Centre" }
ConnectChild{ parent = "awards", child = "awardsPlate" }

-- The grid is the menu's first item: its frame lights while the selection is in it.
CreateNodeGroup{ name = "Awards", pos = { x = 901, y = 346 } }
ConnectChild{ parent = "awards", child = "Awards" }
CreateSprite{ name = "AwardsFrame", texture = "accent", size = { x = 626, y = 424 }, drawOrigin = "Centre",
              color = 0xFFFFFF20 }
ConnectChild{ parent = "Awards", child = "AwardsFrame" }
StartScript{ name = "Hover_Awards" }
    Fade{ node = "AwardsFrame", alpha = 0.25, duration = 0.1 }
EndScript{}
StartScript{ name = "Unhover_Awards" }
    Fade{ node = "AwardsFrame", alpha = 0.12, duration = 0.1 }
EndScript{}

-- Each row's category name beside it, wide enough for the longest single word of the nine languages.
local rows = { 208, 346, 484 }
for k = 1, 3 do
    Label("awards", "Cat" .. k .. "_Name", "", 270, rows[k] - 45, 278, 90, 22, 0xFFD24AFF)
end

CreateNodeGroup{ name = "arrows", color = 0xFFFFFF00 }
ConnectChild{ parent = "awards", child = "arrows" }
Button("arrows", "LeftArrow", "FE_Arrow_Left", 569, 346, 36)
Button("arrows", "RightArrow", "FE_Arrow_Right", 1233, 346, 36)
StartScript{ name = "ShowArrows" }
    FadeIn{ node = "arrows", duration = 0.2 }
EndScript{}

Label("awards", "Award_Name", "", 560, 566, 682, 42, 30)
Label("awards", "Award_Desc", "", 560, 608, 682, 86, 24, 0xC0D0FFFF)
Label("awards", "Award_Progress", "", 560, 694, 682, 34, 24)
Label("awards", "Award_Indicator", "", 1250, 566, 180, 40, 24)

PageMarks("awards", 4, 1240, 766, 50, 40, 30)

Button("awards", "Back", "FE_Back", 853.5, 766, 300)
-- Buttons this screen keeps disabled.
local hidden = { "Confirm", "Continue", "Cancel" }
for i = 1, #hidden do
    CreateNodeGroup{ name = hidden[i], visible = false }
    ConnectChild{ parent = "awards", child = hidden[i] }
end

StartScript{ name = "OnEnter" }
    FadeIn{ node = "awards", duration = 0.3 }
EndScript{}
StartScript{ name = "OnExit" }
    FadeOut{ node = "awards", duration = 0.25 }
EndScript{}
