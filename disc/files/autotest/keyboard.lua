-- The software keyboard over the profile editor, for the whole-program test: down to the name, and A opens the
-- keyboard on it, which then stays open. Presses as in default.lua: 4 down, 16 A.
ProfileEdit = { 4, 16 }
