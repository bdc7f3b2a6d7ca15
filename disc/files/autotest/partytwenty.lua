-- Twenty matches in one run, the longest play of the party games: the versus party of party.lua set to ten rounds (the
-- most the mode menu allows), played twice in a row. After the first winner the game types start the second party;
-- after the second the road is over as in party.lua.
dofile("autotest/party.lua")

GameSelect = { default = { 4, 16 }, again = { 4, 16 }, over = { 4096, 4, 16, 1, 16 } }
-- Up from Continue to the rounds, nine more (the menu remembers them for the second party, where they stay at ten),
-- down to Continue.
ModeSelect = { 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 16 }
-- The catalogue's first song for each of the ten matches, then Confirm.
SongSelect = { 2, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16 }
WinnerScreen = { default = { -1, 16, nextNode = { "again", "over" } } }
