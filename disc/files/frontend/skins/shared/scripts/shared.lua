-- Run first for every screen: the group for what sits in the bands along the top and bottom, faded in by
-- "background". The bands themselves are the main menu layer's frame, which carries the page's title and the
-- button legends.

CreateNodeGroup{ name = "frame", color = 0xFFFFFF00 }
ConnectChild{ parent = "root", child = "frame" }

StartScript{ name = "background" }
    FadeIn{ node = "frame", duration = 0.3 }
EndScript{}

-- Helpers for the screen scripts that follow (the chunks of one factory share their globals).

-- A group centred at (x, y), starting transparent, with a panel plate of w x h behind its contents.
function Panel(name, x, y, w, h)
    CreateNodeGroup{ name = name, pos = { x = x, y = y }, color = 0xFFFFFF00 }
    ConnectChild{ parent = "root", child = name }
    CreateSprite{ name = name .. "Plate", texture = "panel", size = { x = w, y = h }, drawOrigin = "Centre" }
    ConnectChild{ parent = name, child = name .. "Plate" }
end

-- A text box whose top-left corner sits at (x, y) in its parent.
function Label(parent, name, label, x, y, w, h, size, colour)
    CreateText{ name = name, text = label, font = "menuFont", fontSize = size or 36,
                pos = { x = x, y = y }, size = { x = w, y = h }, color = colour }
    ConnectChild{ parent = parent, child = name }
end

-- A button: a group centred at (x, y) with an accent plate and its label (none when label is nil), in a text size
-- of 32 unless given, kept a little inside the plate's edges.
function Button(parent, name, label, x, y, w, size)
    CreateNodeGroup{ name = name, pos = { x = x, y = y } }
    ConnectChild{ parent = parent, child = name }
    CreateSprite{ name = name .. "Plate", texture = "accent", size = { x = w, y = 64 }, drawOrigin = "Centre",
                  color = 0xFFFFFFC0 }
    ConnectChild{ parent = name, child = name .. "Plate" }
    if label then
        Label(name, name .. "Text", label, -w / 2 + ButtonMargin(w), -32, w - 2 * ButtonMargin(w), 64, size or 32)
    end
    ButtonLooks(name, name .. "Plate")
end

-- How far a button's label keeps from the plate's ends; an arrow button's sign may fill its narrow plate.
function ButtonMargin(w)
    if w < 120 then
        return 0
    end
    return 10
end

-- What a menu does to a button (the menu screens run these by the button's name): it swells and lights under the
-- selection, dips when clicked and dims while disabled.
function ButtonLooks(name, plate)
    StartScript{ name = "Hover_" .. name }
        ScaleTo{ node = name, scale = { x = 1.08, y = 1.08, z = 1 }, duration = 0.1 }
        Fade{ node = plate, alpha = 1, duration = 0.1 }
    EndScript{}
    StartScript{ name = "Unhover_" .. name }
        ScaleTo{ node = name, scale = { x = 1, y = 1, z = 1 }, duration = 0.1 }
        Fade{ node = plate, alpha = 0.75, duration = 0.1 }
    EndScript{}
    StartScript{ name = "Click_" .. name }
        ScaleTo{ node = name, scale = { x = 0.96, y = 0.96, z = 1 }, duration = 0.05 }
        ScaleTo{ node = name, scale = { x = 1.08, y = 1.08, z = 1 }, duration = 0.1 }
    EndScript{}
    StartScript{ name = "Disable_" .. name }
        Fade{ node = name, alpha = 0.35, duration = 0.15 }
    EndScript{}
    StartScript{ name = "Enable_" .. name }
        Fade{ node = name, alpha = 1, duration = 0.15 }
    EndScript{}
end

-- The bar under a button's label that marks the choice in use among its group (the menu screens run
-- "Activate_<name>" and "Deactivate_<name>" by the button's name), `w` wide at `y` under the button's centre.
function ChoiceMark(name, w, y)
    CreateSprite{ name = name .. "Mark", texture = "white", pos = { y = y }, size = { x = w, y = 4 },
                  drawOrigin = "Centre", color = 0xFFFFFF00 }
    ConnectChild{ parent = name, child = name .. "Mark" }
    StartScript{ name = "Activate_" .. name }
        FadeIn{ node = name .. "Mark", duration = 0.1 }
    EndScript{}
    StartScript{ name = "Deactivate_" .. name }
        FadeOut{ node = name .. "Mark", duration = 0.1 }
    EndScript{}
end

-- The usual way on and off: slide up into place while fading in; fade out on the way off.
function EnterAndExit(group, x, y)
    StartScript{ name = "OnEnter" }
        MoveTo{ node = group, translation = { x = x, y = y }, duration = 0.35 }
        FadeIn{ node = group, duration = 0.3 }
    EndScript{}
    StartScript{ name = "OnExit" }
        FadeOut{ node = group, duration = 0.25 }
    EndScript{}
end

-- A row of `count` page marks in `parent`, centred at y, the first at x and the others `pitch` apart, each w x h
-- and numbered in a text named by its number (of font size `numbers`, or none when nil). "TurnOnPage<n>" lights
-- mark n and puts out the others.
function PageMarks(parent, count, x, y, pitch, w, h, numbers)
    for p = 1, count do
        local px = x + (p - 1) * pitch
        CreateSprite{ name = "Icon" .. p, texture = "accent", pos = { x = px, y = y }, size = { x = w, y = h },
                      drawOrigin = "Centre", color = 0xFFFFFF50 }
        ConnectChild{ parent = parent, child = "Icon" .. p }
        CreateSprite{ name = "Icon" .. p .. "On", texture = "white", pos = { x = px, y = y }, size = { x = w, y = h },
                      drawOrigin = "Centre", color = 0xFFD24A00 }
        ConnectChild{ parent = parent, child = "Icon" .. p .. "On" }
        if numbers then
            Label(parent, "" .. p, "", px - w / 2, y - h / 2, w, h, numbers)
        end
    end
    for n = 1, count do
        StartScript{ name = "TurnOnPage" .. n }
        for p = 1, count do
            Fade{ node = "Icon" .. p .. "On", alpha = p == n and 1 or 0, duration = 0.15 }
        end
        EndScript{}
    end
end
