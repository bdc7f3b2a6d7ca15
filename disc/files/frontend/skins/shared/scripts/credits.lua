-- Credits: the screen scrolls its credit groups itself; the scene gives the window they scroll in and Back.

Panel("credits", 853.5, 480, 1300, 700)
Label("credits", "creditsTitle", "FE_Credits_Title", -650, -340, 1300, 80, 48)
Button("credits", "Back", "FE_Back", 0, 300, 300)
EnterAndExit("credits", 853.5, 480)
