-- Song selection: a carousel of song cards across the middle, the chosen song's details below.

CreateNodeGroup{ name = "carousel", pos = { x = 853.5, y = 420 }, color = 0xFFFFFF00 }
ConnectChild{ parent = "root", child = "carousel" }
local cards = 9
for i = 1, cards do
    local card = "songCard" .. i
    local x = (i - 5) * 230
    CreateNodeGroup{ name = card, pos = { x = x }, scale = { x = 0.8, y = 0.8, z = 1 } }
    ConnectChild{ parent = "carousel", child = card }
    CreateSprite{ name = card .. "Plate", texture = "panel", size = { x = 220, y = 300 }, drawOrigin = "Centre" }
    CreateSprite{ name = card .. "Art", texture = "white", pos = { y = -30 }, size = { x = 180, y = 180 },
                  drawOrigin = "Centre", color = 0x3060C0FF + i * 0x10000000 }
    CreateText{ name = card .. "Title", text = "FE_SongSelect_Card", font = "menuFont", fontSize = 24,
                pos = { x = -100, y = 70 }, size = { x = 200, y = 60 } }
    ConnectChild{ parent = card, child = card .. "Plate" }
    ConnectChild{ parent = card, child = card .. "Art" }
    ConnectChild{ parent = card, child = card .. "Title" }
end

Panel("songInfo", 853.5, 730, 1100, 150)
Label("songInfo", "songInfoTitle", "FE_SongSelect_Title", -550, -70, 1100, 70, 40)
Label("songInfo", "songInfoArtist", "FE_SongSelect_Artist", -550, 0, 1100, 60, 28, 0xC0D0FFFF)

StartScript{ name = "OnEnter" }
    FadeIn{ node = "carousel", duration = 0.3 }
    FadeIn{ node = "songInfo", duration = 0.3 }
    Sleep{ duration = 0.3 }
    ScaleTo{ node = "songCard5", scale = { x = 1, y = 1, z = 1 }, duration = 0.2, timeCurve = "boing_curve" }
EndScript{}
StartScript{ name = "OnExit" }
    FadeOut{ node = "carousel", duration = 0.2 }
    FadeOut{ node = "songInfo", duration = 0.2 }
EndScript{}
