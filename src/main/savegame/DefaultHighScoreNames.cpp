/*
 * Holds the fixed pool of names for new high-score tables, together with its length, as constants
 * that other code links to.
 */
#include "main/savegame/DefaultHighScoreNames.h"

const char* const kDefaultHighScoreNames[] = {
    "Ada",     "Basil", "Cleo",  "Dario", "Edda",  "Felix", "Greta", "Hugo",  "Ines", "Jonas", "Kira",  "Lars",
    "Mina",    "Nils",  "Olga",  "Pavel", "Quinn", "Rosa",  "Sven",  "Tilda", "Ugo",  "Vera",  "Wim",   "Xenia",
    "Yannick", "Zora",  "Arlo",  "Bea",   "Cosmo", "Dina",  "Emil",  "Flora", "Gus",  "Hedda", "Ivo",   "Juno",
    "Kasper",  "Lotta", "Milo",  "Nora",  "Otto",  "Pia",   "Rafe",  "Saga",  "Teo",  "Una",   "Vito",  "Wanda",
    "Yara",    "Zeno",  "Alba",  "Bruno", "Carla", "Dex",   "Elsa",  "Fritz", "Gala", "Hans",  "Isla",  "Jules",
    "Kai",     "Lena",  "Marco", "Nell",  "Orla",  "Per",   "Rita",  "Sami",  "Tove", "Ulla",  "Viggo", "Willa",
    "Axel",    "Britt", "Cato",  "Dora",  "Enzo",  "Frida", "Gil",   "Hilde",
};

// Counted here from the array itself, because code that sees just the extern declaration has an
// incomplete array type and can't apply sizeof to it.
const unsigned int kNumDefaultHighScoreNames = sizeof(kDefaultHighScoreNames) / sizeof(kDefaultHighScoreNames[0]);

// Adding or removing a name stops the build until this number is changed too.
static_assert(sizeof(kDefaultHighScoreNames) / sizeof(kDefaultHighScoreNames[0]) == 80,
              "new tables draw from exactly 80 names");
