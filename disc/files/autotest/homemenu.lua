-- Opens the HOME menu over the title: one press of HOME, 2 s after the title is entered.
TitleScreen = { 4096 }
