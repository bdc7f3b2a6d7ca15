// Lua data files: the same text read as each of the disc's data files by the reader start-up or the song
// set-up gives it (developer switches, game settings, page bonuses, the in-game skin, the credits).
#include "fuzz/FuzzHost.h"

#include "main/config/Config.h"
#include "main/frontend/screens/menus/options/CreditsFile.h"
#include "main/game/GameSettings.h"
#include "main/game/data/DataStore.h"
#include "main/game/logic/BonusKeeper.h"
#include "main/game/skin/GameSkin.h"

#include <vector>

namespace
{
const char* const kFiles[] = {
    "game/Config.lua",
    "game/settings/general.lua",
    "game/settings/bonuses.lua",
    "game/settings/specialBonuses.lua",
    "game/skins/Trillo/skin.lua",
    "game/credits/VantoMode.lua",
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    static DataStore s_store;
    g_pDataStore = &s_store;
    for (const char* file : kFiles)
        fuzz::WriteDiscFile(file, data, size);
    LoadConfig();
    GameSettings settings;
    settings.LoadSettings(GameSettings::kDefaultPath);
    BonusKeeper bonuses;
    GameSkin skin;
    skin.LoadSkin("game/skins/Trillo/skin.lua");
    std::vector<Frontend::CreditGroupText> credits;
    Frontend::LoadLuaCredits("game/credits/VantoMode.lua", credits);
    return 0;
}
