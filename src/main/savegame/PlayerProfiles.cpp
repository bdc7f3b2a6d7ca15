#include "main/savegame/PlayerProfiles.h"

#include "main/savegame/SaveGameLists.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/StringList.h"

#include <vector>

namespace PlayerProfiles
{
namespace
{
template <class T>
const T* Property(SaveGameManager::PropertyId id)
{
    SaveGameManager* saves = SaveGameManager::m_pInstance;
    return saves ? static_cast<const T*>(saves->GetProperty(id)) : nullptr;
}

// Entry `index` of an int list property, or 0 when the list or the entry is missing; repaired save data keeps
// the values in range, the checks are for a game without save data.
int IntEntry(SaveGameManager::PropertyId id, int index, int limit)
{
    const IntList* list = Property<IntList>(id);
    if (list == nullptr || index < 0 || index >= kNumProfiles)
        return 0;
    int value = 0;
    list->GetValue(static_cast<unsigned int>(index), value);
    return value >= 0 && value < limit ? value : 0;
}
}

int ProfileOfSlot(int slot) { return IntEntry(SaveGameManager::kDefaultNameIds, slot, kNumProfiles); }

std::string Name(int profile)
{
    const StringList* names = Property<StringList>(SaveGameManager::kPlayerNames);
    if (names == nullptr || profile < 0 || static_cast<unsigned int>(profile) >= names->GetNumNames())
        return std::string();
    std::vector<char> name(names->GetNameMaxLength() + 1, '\0');
    names->GetName(static_cast<unsigned int>(profile), name.data());
    return std::string(name.data());
}

int Avatar(int profile)
{
    static const int kNumAvatars = 24;
    return IntEntry(SaveGameManager::kAvatarIds, profile, kNumAvatars);
}
}
