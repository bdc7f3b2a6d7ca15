-- A rename on the software keyboard, then the mouse, for the whole-program test: from the title to the player
-- slots, the first slot's profile renamed by typed text, and the pointer left to the mouse, which the test moves
-- onto the profile's avatar and clicks. Presses as in default.lua: 1 up, 4 down, 8 left, 16 A, 32 B; -1 presses
-- nothing for a turn; a string is typed on the PC's keyboard ("\n" is Enter, "\b" Backspace).

VantoModeLogo = { 16 }
OrmondLogo = { 16 }
MemoryCard = { default = { 16, 16, 16, 16, 16, 16 } }
-- A opens the menu, whose highlight starts on quick play: one step left is the party games.
TitleScreen = { -1, -1, -1, 16, 8, 16 }
-- A new profile's first A on the title offers the microphone set-up: B declines it and the title comes again.
MicrophoneDelayStartup = { 32 }
GameSelect = { 4, 4, 16 }
ModeSelect = { 16 }
-- Up from Continue is the first slot, which opens its profile.
PlayerSelect = { 1, 16 }
-- Down to the name: A opens the keyboard on it; the name is deleted, another typed and Enter pressed.
ProfileEdit = { 4, 16, -1, "\b\b\b\b\b\b\b\bZo\195\171\n" }
