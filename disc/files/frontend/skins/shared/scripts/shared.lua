-- Run first for every screen: the bands along the top and bottom, faded in by "background".

CreateNodeGroup{ name = "frame", color = 0xFFFFFF00 }
ConnectChild{ parent = "root", child = "frame" }
CreateSprite{ name = "topBand", texture = "bar", size = { x = 1707, y = 96 } }
CreateSprite{ name = "bottomBand", texture = "bar", pos = { y = 864 }, size = { x = 1707, y = 96 } }
CreateSprite{ name = "bandLine", texture = "accent", pos = { y = 96 }, size = { x = 1707, y = 4 } }
ConnectChild{ parent = "frame", child = "topBand" }
ConnectChild{ parent = "frame", child = "bottomBand" }
ConnectChild{ parent = "frame", child = "bandLine" }

StartScript{ name = "background" }
    FadeIn{ node = "frame", duration = 0.3 }
EndScript{}
