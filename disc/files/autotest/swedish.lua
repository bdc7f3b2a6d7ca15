-- Chooses Swedish on the Nordic program's language choice (right from Danish is English, down from there Swedish)
-- and presses nothing else: the boot road goes on by itself. Presses as in default.lua.
LanguageSelect = { 2, 4, 16 }
