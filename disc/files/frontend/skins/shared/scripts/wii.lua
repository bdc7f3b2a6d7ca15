-- Run second for every screen: the remote's hint in the bottom band, hidden until a screen shows it.

CreateText{ name = "remoteHint", text = "FE_Hint_Pointer", font = "menuFont", fontSize = 24,
            pos = { x = 40, y = 880 }, size = { x = 800, y = 60 }, xAlign = "Left", visible = false }
ConnectChild{ parent = "frame", child = "remoteHint" }
