-- Credits: the screen scrolls and draws its credit groups itself, from y 120 down to 750 (a text starting there runs
-- on below it, fading out), beneath this scene; the scene keeps out of their way: its title sits on the top band,
-- Back between the credits and the bottom band's legends.

CreateNodeGroup{ name = "credits", pos = { x = 853.5, y = 480 }, color = 0xFFFFFF00 }
ConnectChild{ parent = "root", child = "credits" }
Label("credits", "creditsTitle", "FE_Credits_Title", -650, -460, 1300, 80, 48)
Button("credits", "Back", "FE_Back", 0, 326, 300)
EnterAndExit("credits", 853.5, 480)
