/*
 * Reads and writes player names, avatars and slot choices directly in the save manager's
 * properties, keeping no copy of its own. Each call looks its property up anew through Property,
 * which gives null when the manager, the property or the expected type is missing. The integer
 * values go through IntEntry and SetIntEntry, which check the index; names and unlock flags have
 * their own checks.
 */
#include "main/savegame/PlayerProfiles.h"

#include "main/savegame/SaveGameLists.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/StringList.h"

#include <vector>

namespace PlayerProfiles
{
namespace
{
// The type test is what makes the static_cast valid, so T and the type argument have to name the
// same kind of list.
template <class T>
T* Property(SaveGameManager::PropertyId id, SaveGamePropertyType type)
{
    SaveGameManager* saves = SaveGameManager::m_pInstance;
    SaveGameProperty* property = saves ? saves->GetProperty(id) : nullptr;
    return property != nullptr && property->GetType() == type ? static_cast<T*>(property) : nullptr;
}

IntList* IntListOf(SaveGameManager::PropertyId id) { return Property<IntList>(id, kIntList); }

StringList* Names() { return Property<StringList>(SaveGameManager::kPlayerNames, kPlayerNamesList); }

bool IsProfile(int index) { return index >= 0 && index < kNumProfiles; }

// Entry `index` of an int list property, or 0 when the list or the entry is missing; repaired save data keeps
// the values in range, the checks are for a game without save data.
int IntEntry(SaveGameManager::PropertyId id, int index, int limit)
{
    const IntList* list = IntListOf(id);
    if (list == nullptr || !IsProfile(index))
        return 0;
    int value = 0;
    list->GetValue(static_cast<unsigned int>(index), value);
    // A value outside the limit becomes 0: with the limit of 24 avatars, 23 is returned as it is
    // and 24 gives 0.
    return value >= 0 && value < limit ? value : 0;
}

void SetIntEntry(SaveGameManager::PropertyId id, int index, int value)
{
    if (IntList* list = IntListOf(id))
        if (IsProfile(index))
            list->SetValue(static_cast<unsigned int>(index), value);
}
}

// Slots share the profiles' index range, so a slot outside 0 to 7 gives profile 0.
int ProfileOfSlot(int slot) { return IntEntry(SaveGameManager::kDefaultNameIds, slot, kNumProfiles); }

std::string Name(int profile)
{
    const StringList* names = Names();
    if (names == nullptr || profile < 0 || static_cast<unsigned int>(profile) >= names->GetNumNames())
        return std::string();
    // One character more than the longest name and filled with zeros, so the text ends even if a
    // name takes the full length.
    std::vector<char> name(names->GetNameMaxLength() + 1, '\0');
    names->GetName(static_cast<unsigned int>(profile), name.data());
    return std::string(name.data());
}

int Avatar(int profile) { return IntEntry(SaveGameManager::kAvatarIds, profile, kNumAvatars); }

bool IsAvatarUnlocked(int avatar)
{
    const BoolList* unlocked = Property<BoolList>(SaveGameManager::kUnlockedAvatars, kBoolList);
    bool value = false;
    if (unlocked != nullptr && avatar >= 0 && avatar < kNumAvatars)
        unlocked->GetValue(static_cast<unsigned int>(avatar), value);
    return value;
}

bool SetName(int profile, const std::string& name)
{
    StringList* names = Names();
    if (names == nullptr || profile < 0 || static_cast<unsigned int>(profile) >= names->GetNumNames())
        return false;
    return names->SetName(static_cast<unsigned int>(profile), name.c_str());
}

void SetAvatar(int profile, int avatar)
{
    // An unknown avatar is dropped here and the stored one stays; SetIntEntry then checks the
    // profile number.
    if (avatar >= 0 && avatar < kNumAvatars)
        SetIntEntry(SaveGameManager::kAvatarIds, profile, avatar);
}

void SetProfileOfSlot(int slot, int profile)
{
    // The profile is the stored value and is checked here, while the slot is the index and is
    // checked in SetIntEntry.
    if (IsProfile(profile))
        SetIntEntry(SaveGameManager::kDefaultNameIds, slot, profile);
}
}
