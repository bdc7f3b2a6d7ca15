-- Profiles and awards for the whole-program test: from the title to the player slots, the first profile renamed on
-- the software keyboard by typed text and given another avatar, then back to the title and on to the award
-- collection. Presses as in default.lua: 1 up, 2 right, 4 down, 8 left, 16 A, 32 B; -1 presses nothing for a
-- turn; a string is typed on the PC's keyboard ("\n" is Enter, "\b" Backspace). The screens passed twice play
-- their "back" lists the second time, once the profile editor has asked for them.

VantoModeLogo = { 16 }
OrmondLogo = { 16 }
MemoryCard = { default = { 16, 16, 16, 16, 16, 16 } }
-- A opens the menu, whose highlight starts on quick play: one step left is the party games. Back from the party
-- set-up the menu is still open on them, once the title has come in: two steps right is the achievements.
TitleScreen = { default = { -1, -1, -1, 16, 8, 16 }, back = { -1, -1, -1, 2, 2, 16 } }
GameSelect = { default = { 4, 4, 16 }, back = { 32 } }
ModeSelect = { default = { 16 }, back = { 32 } }
-- Up from Continue is the first slot, which opens its profile. Back there, back out.
PlayerSelect = { default = { 1, 16 }, back = { 32 } }
-- Down to the name: A opens the keyboard on it; the name is deleted, another typed and Enter pressed. Down to the
-- avatar. Back from the avatars, up from the profile row is Confirm, which saves: A answers the save's last message.
ProfileEdit = { default = { 4, 16, -1, "\b\b\b\b\b\b\b\bZo\195\171\n", -1, 4, 16, nextNode = "back" },
                back = { 1, 16, 16, 16, 16, 16 } }
-- Right to the second avatar and A chooses it; down twice is Confirm.
AvatarSelect = { 2, 16, 4, 4, 16 }
-- A until the award collection comes (on a busy machine the hub may take a while to come in).
AchievementsMenu = { 16, 16, 16, 16 }
