-- Credits: the screen scrolls and draws its credit groups itself, between y 120 and 750, beneath this scene; the
-- scene keeps out of that window: its title sits on the top band and Back below the window.

CreateNodeGroup{ name = "credits", pos = { x = 853.5, y = 480 }, color = 0xFFFFFF00 }
ConnectChild{ parent = "root", child = "credits" }
Label("credits", "creditsTitle", "FE_Credits_Title", -650, -460, 1300, 80, 48)
Button("credits", "Back", "FE_Back", 0, 320, 300)
EnterAndExit("credits", 853.5, 480)
