-- A won award met on the first visit of the award collection in a run, for the whole-program test, which starts the
-- program twice on one save. From the title to the collection, where the developer's Two wins the hovered first
-- award: it is revealed at once and brings a theme, whose message A answers, which saves (more A answer the save's
-- last message, and open nothing on the grid for a won award). Two again hides it; B and B lead back to the title,
-- and the microphone volume's Confirm saves it won and hidden. The second start comes straight to the collection.
-- Presses as in default.lua: 1 up, 2 right, 4 down, 8 left, 16 A, 32 B, 128 two; -1 presses nothing for a turn. A
-- sub-table's nextNode names the sub-table the next pages entered take.

VantoModeLogo = { 16 }
OrmondLogo = { 16 }
MemoryCard = { default = { 16, 16, 16, 16, 16, 16 } }
-- A opens the menu, whose highlight starts on quick play: one step right is the achievements. Back there, the menu
-- is still open on them, once the title has come in: one step right is the options.
TitleScreen = { default = { -1, -1, -1, 16, 2, 16 }, back = { -1, -1, -1, 2, 16 } }
-- A new profile's first A on the title offers the microphone set-up: B declines it and the title comes again.
MicrophoneDelayStartup = { 32 }
-- A until the award collection comes (on a busy machine the hub may take a while to come in).
AchievementsMenu = { default = { 16, 16, 16, 16 }, back = { 32 } }
AwardMenu = { default = { 128, 16, 16, 16, 16, 16, 16, 16, 16, 128, 32, nextNode = "back" } }
-- The options open on the theme: the volume is one step right. Its page opens on Back, with Confirm to its right;
-- the save's last message waits for A.
OptionsMenu = { back = { 2, 16 }, done = {} }
MicVolume = { back = { 2, 16, 16, 16, 16, 16, 16, 16, 16, nextNode = "done" } }
