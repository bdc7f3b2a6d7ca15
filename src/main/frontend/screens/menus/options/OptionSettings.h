#pragma once

#include "main/savegame/SaveGameManager.h"

namespace Frontend
{
// The whole-number settings the option screens show and store: read as saved (the load keeps them in range), or
// `fallback` while there is no save manager or no such property; a store without them does nothing.
int SavedSetting(SaveGameManager::PropertyId id, int fallback);
void StoreSetting(SaveGameManager::PropertyId id, int value);
}
