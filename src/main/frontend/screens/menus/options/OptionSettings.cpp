/*
 * Reads and writes whole numbers in the save data held in memory, both ways through one lookup
 * that gives null when the number can't be reached.
 */
#include "main/frontend/screens/menus/options/OptionSettings.h"

#include "main/savegame/SaveGamePropertyValues.h"

namespace Frontend
{
namespace
{
// The type is tested before the static_cast, which checks nothing itself; a property of another
// type counts as absent.
SaveGamePropertyInt* Setting(SaveGameManager::PropertyId id)
{
    SaveGameManager* save = SaveGameManager::m_pInstance;
    SaveGameProperty* property = save != nullptr ? save->GetProperty(id) : nullptr;
    return property != nullptr && property->GetType() == kInteger ? static_cast<SaveGamePropertyInt*>(property)
                                                                  : nullptr;
}
}

int SavedSetting(SaveGameManager::PropertyId id, int fallback)
{
    const SaveGamePropertyInt* setting = Setting(id);
    return setting != nullptr ? setting->m_value : fallback;
}

// Changes the property in memory only; the option pages call AutoSave::Save afterwards.
void StoreSetting(SaveGameManager::PropertyId id, int value)
{
    if (SaveGamePropertyInt* setting = Setting(id))
        setting->m_value = value;
}
}
