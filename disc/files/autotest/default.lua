-- Scripted input for unattended runs (-autoPlay, -autoPlayOnce): one table per screen, named as the front end
-- registers it. Its array, or its sub-table "default" (or the one a nextNode asked for), is played one press a
-- second, the first 2 s after the screen is entered.
-- Buttons: 1 up, 2 right, 4 down, 8 left, 16 A, 32 B, 64 one, 128 two, 256 plus, 512 minus, 4096 HOME;
-- -1 presses nothing for a turn; 524288 presses a random direction; a string is typed on the PC's keyboard as
-- the software keyboard reads it ("\n" is Enter, "\27" Escape, "\b" Backspace).
-- Scripted runs leave the controller-lost check as it was when they began (off); a script that sets the global
-- ControllerCheck = true keeps it switching as in a normal run, for runs that take the remote away on purpose.

VantoModeLogo = { 16 }
OrmondLogo = { 16 }
-- Every question of the save-data check takes its preselected answer: yes to making the profile, then OK.
MemoryCard = { default = { 16, 16, 16, 16, 16, 16 } }
TitleScreen = { default = { 16, -1, 16 } }
SongSummary = { 16 }
PartSelect = { 16 }
