-- Player selection: a heading, up to eight player slots in a grid of two columns, each a button with the profile's
-- avatar and name, the two team captions, Continue and Back. The screen places the slots on its layout and fades in
-- as many as the party has.

CreateNodeGroup{ name = "names", color = 0xFFFFFF00 }
ConnectChild{ parent = "root", child = "names" }
CreateSprite{ name = "namesPlate", texture = "panel", pos = { x = 853.5, y = 480 }, size = { x = 1270, y = 740 },
              drawOrigin = "Centre" }
ConnectChild{ parent = "names", child = "namesPlate" }
CreateText{ name = "namesTitle", text = "FE_PlayerSelect_Title", font = "menuFont", fontSize = 44,
            pos = { x = 293.5, y = 136 }, size = { x = 1120, y = 56 } }
ConnectChild{ parent = "names", child = "namesTitle" }

-- Position p of the grid: row (p + 1) / 2 from the top, the left column for odd p.
local function SlotPlace(p)
    local row = math.floor((p + 1) / 2)
    local left = p % 2 == 1
    return left and 283 or 863, 126 + row * 118
end

for p = 1, 8 do
    local x, y = SlotPlace(p)
    local slot = "P" .. p
    CreateNodeGroup{ name = slot .. "Slot", color = 0xFFFFFF00 }
    ConnectChild{ parent = "names", child = slot .. "Slot" }
    -- The layout places a slot's button by its top-left corner.
    CreateNodeGroup{ name = slot .. "Button", pos = { x = x, y = y } }
    ConnectChild{ parent = slot .. "Slot", child = slot .. "Button" }
    CreateSprite{ name = slot .. "ButtonPlate", texture = "accent", size = { x = 560, y = 104 }, color = 0xFFFFFFC0 }
    ConnectChild{ parent = slot .. "Button", child = slot .. "ButtonPlate" }
    ButtonLooks(slot .. "Button", slot .. "ButtonPlate")
    CreateSprite{ name = slot .. "Avatar", texture = "white", pos = { x = x + 8, y = y + 5 },
                  size = { x = 94, y = 94 } }
    ConnectChild{ parent = slot .. "Slot", child = slot .. "Avatar" }
    -- Eight of the widest letters fit.
    CreateText{ name = slot .. "Name", text = "FE_PlayerSelect_Name", font = "menuFont", fontSize = 34,
                pos = { x = x + 120, y = y + 22 }, size = { x = 420, y = 60 } }
    ConnectChild{ parent = slot .. "Slot", child = slot .. "Name" }
end

CreateNodeGroup{ name = "teamNames", color = 0xFFFFFF00 }
ConnectChild{ parent = "names", child = "teamNames" }
CreateText{ name = "Team1_Text", text = "FE_PlayerSelect_Team", font = "menuFont", fontSize = 36,
            pos = { x = 283, y = 196 }, size = { x = 560, y = 40 }, color = 0xFFD24AFF }
CreateText{ name = "Team2_Text", text = "FE_PlayerSelect_Team", font = "menuFont", fontSize = 36,
            pos = { x = 863, y = 196 }, size = { x = 560, y = 40 }, color = 0xFFD24AFF }
ConnectChild{ parent = "teamNames", child = "Team1_Text" }
ConnectChild{ parent = "teamNames", child = "Team2_Text" }

Button("names", "Back_Button", "FE_Back", 543, 770, 320)
Button("names", "Continue_Button", "FE_Continue", 1163, 770, 320)

-- "FadeInPn" shows the first n slots.
for n = 1, 8 do
    StartScript{ name = "FadeInP" .. n }
    for p = 1, n do
        FadeIn{ node = "P" .. p .. "Slot", duration = 0.25 }
    end
    EndScript{}
end
StartScript{ name = "FadeInTeamNames" }
    FadeIn{ node = "teamNames", duration = 0.25 }
EndScript{}

StartScript{ name = "OnEnter" }
    FadeIn{ node = "names", duration = 0.3 }
EndScript{}
StartScript{ name = "OnExit" }
    FadeOut{ node = "names", duration = 0.25 }
EndScript{}
