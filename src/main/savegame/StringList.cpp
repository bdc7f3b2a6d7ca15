/*
 * Keeps names in one block of fixed-size slots and copies that block whole to and from the save
 * data. The rule behind it is that each slot holds terminated text: writers go through
 * CopyIntoSlot or snprintf, and DeSerialize repairs what it loads, so readers can use plain string
 * functions. The derived lists differ in the defaults they fill in and in how many characters a
 * loaded name may keep.
 */
#include "main/savegame/StringList.h"

#include <cstdio>
#include <cstring>

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "main/savegame/DefaultHighScoreNames.h"
#include "main/savegame/PlayerProfiles.h"
#include "main/utils/Language.h"
#include "main/utils/Random15.h"

namespace
{
const unsigned int kHighScorePlaces = 5;
const unsigned int kPlayerProfiles = 8;

// Ends the text after that many characters (0: no limit); true when it was longer.
bool CutToCharacters(char* text, unsigned int characters)
{
    if (characters == 0)
    {
        return false;
    }
    unsigned int count = 0;
    // Needs terminated text. With a limit of 2, the bytes 61 C3 A9 62 count one at 61, two at C3,
    // skip A9, and are cut at 62, so a multi-byte character is never split.
    for (char* at = text; *at != '\0'; ++at)
    {
        // A byte that does not continue a character starts one.
        if ((static_cast<unsigned char>(*at) & 0xC0) != 0x80 && ++count > characters)
        {
            *at = '\0';
            return true;
        }
    }
    return false;
}

// Copies like strncpy with the slot's limit, but always leaves the slot terminated.
void CopyIntoSlot(char* slot, const char* name)
{
    // strncpy also fills the rest of the slot with zeros, so nothing of a longer earlier name
    // stays behind to be saved.
    std::strncpy(slot, name, StringList::kNameMaxLength);
    slot[StringList::kNameMaxLength - 1] = '\0';
}
} // namespace

StringList::StringList(unsigned int numNames, SaveGamePropertyType type)
    : SaveGameProperty(type), m_numNames(numNames), m_pNameArray(new char[numNames * kNameMaxLength]())
{
    VANTO_ASSERT_MSG(numNames > 0, "numNames >0");
}

unsigned long StringList::Serialize(void* data, unsigned long room) const
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    std::memcpy(data, m_pNameArray.get(), GetDataSize());
    return GetDataSize();
}

unsigned long StringList::DeSerialize(void* data, unsigned long room)
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    std::memcpy(m_pNameArray.get(), data, GetDataSize());
    // Stored slots may have lost their terminator, which every reader relies on, or hold more characters than the
    // list's names may have: each such slot is cut, with one line.
    for (unsigned int i = 0; i < m_numNames; ++i)
    {
        char* slot = Slot(i);
        // Noted before the last byte is overwritten, since afterwards each slot has an end.
        // CutToCharacters needs that end.
        const bool hadEnd = std::memchr(slot, '\0', kNameMaxLength) != nullptr;
        slot[kNameMaxLength - 1] = '\0';
        const bool tooLong = CutToCharacters(slot, MaxCharacters());
        if (!hadEnd || tooLong)
        {
            vantoPrintf("Save data: name %u of a list of type %d %s, cut to \"%s\"\n", i, static_cast<int>(GetType()),
                        hadEnd ? "is too long" : "has no end", slot);
        }
    }
    return GetDataSize();
}

void StringList::ResetToDefault()
{
    for (unsigned int i = 0; i < m_numNames; ++i)
    {
        Slot(i)[0] = '\0';
    }
}

void StringList::GetName(unsigned int index, char* out) const
{
    VANTO_ASSERT_MSG(index < m_numNames, "index >= 0 && index < m_numNames");
    if (index >= m_numNames)
    {
        out[0] = '\0';
        return;
    }
    // The slot's text ends within its 140 bytes, so the copy is terminated too. The rest of out is
    // filled with zeros, which is why it needs the full room.
    std::strncpy(out, Slot(index), kNameMaxLength);
}

bool StringList::SetName(unsigned int index, const char* name)
{
    VANTO_ASSERT_MSG(index < m_numNames, "index >= 0 && index < m_numNames");
    if (index >= m_numNames)
    {
        return false;
    }
    char stored[kNameMaxLength];
    // The comparison uses the name as a slot would hold it, cut to 139 bytes, so an overlong name
    // still matches its stored form.
    CopyIntoSlot(stored, name);

    bool everySlotHoldsName = true;
    for (unsigned int i = 0; i < m_numNames && everySlotHoldsName; ++i)
    {
        everySlotHoldsName = std::strcmp(Slot(i), stored) == 0;
    }
    if (everySlotHoldsName)
    {
        return false;
    }
    CopyIntoSlot(Slot(index), name);
    return true;
}

NameList::NameList(unsigned int highScoreMode) : StringList(kHighScorePlaces, kNameList), m_highScoreMode(highScoreMode)
{
    // The base constructor cannot reach this override, so the slots are filled here, once
    // m_highScoreMode is set.
    ResetToDefault();
}

void NameList::ResetToDefault()
{
    for (unsigned int i = 0; i < m_numNames; ++i)
    {
        const char* first = kDefaultHighScoreNames[Random15() % kNumDefaultHighScoreNames];
        if (m_highScoreMode == HIGH_SCORE_MODE_SOLO)
        {
            CopyIntoSlot(Slot(i), first);
            continue;
        }
        const char* second = first;
        // Draws again until the names differ, which ends only if the table holds at least two
        // different names.
        while (std::strcmp(second, first) == 0)
        {
            second = kDefaultHighScoreNames[Random15() % kNumDefaultHighScoreNames];
        }
        std::snprintf(Slot(i), kNameMaxLength, "%s\n%s", first, second);
    }
}

PlayerNamesList::PlayerNamesList() : StringList(kPlayerProfiles, kPlayerNamesList) { ResetToDefault(); }

unsigned int PlayerNamesList::MaxCharacters() const { return PlayerProfiles::kMaxNameCharacters; }

void PlayerNamesList::ResetToDefault()
{
    for (unsigned int i = 0; i < m_numNames; ++i)
    {
        char label[64];
        // Labels count from 1: slot 0 takes DefaultNamePlayer1, slot 7 DefaultNamePlayer8. The
        // text is copied, so a later language change shows only after another reset.
        std::snprintf(label, sizeof(label), "TEAMSNAMES_DefaultNamePlayer%u", i + 1);
        CopyIntoSlot(Slot(i), Language::GetString(Language::GetStringId(label)));
    }
}
