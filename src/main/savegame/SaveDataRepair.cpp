/*
 * Brings values just read from a save image back into the ranges the game can use as indexes.
 * RepairLoadedSaveValues runs one pass after another on the manager's live property objects and
 * changes them in place, so the raw image keeps the old bytes until the next serialise. Each pass
 * fetches its property by id and expected type and skips it when either does not match. No pass
 * reads what another one writes, so their order is free.
 */
#include "main/savegame/SaveDataRepair.h"

#include "base/vantoPrintf.h"
#include "main/savegame/HighScoreTable.h"
#include "main/savegame/SaveGameLists.h"
#include "main/savegame/SaveGameManager.h"

namespace
{
const int kMaxMicrophoneVolume = 10;
const int kMinScreenSize = 1;
const int kMaxScreenSize = 5;
const int kNumThemes = 6;
const int kNumAvatars = 24;
const unsigned int kNumProfiles = 8;
const int kNumDifficulties = 3;

// The type tag is what makes the static_cast valid, so Property and type must name the same class
// in each call.
template <typename Property>
Property* PropertyOfType(SaveGameManager& manager, SaveGameManager::PropertyId id, SaveGamePropertyType type)
{
    SaveGameProperty* property = manager.GetProperty(id);
    return property != nullptr && property->GetType() == type ? static_cast<Property*>(property) : nullptr;
}

// A setting past either end takes the nearest value it may have: what the player last chose was most likely that.
void ClampInt(SaveGameManager& manager, SaveGameManager::PropertyId id, int lowest, int highest)
{
    SaveGamePropertyInt* property = PropertyOfType<SaveGamePropertyInt>(manager, id, kInteger);
    if (property != nullptr && (property->m_value < lowest || property->m_value > highest))
    {
        // For a volume with the range 0 to 10, a stored 14 becomes 10 and a stored -2 becomes 0.
        const int clamped = property->m_value < lowest ? lowest : highest;
        vantoPrintf("Save data: property %d holds %d, using %d\n", static_cast<int>(id), property->m_value, clamped);
        property->m_value = clamped;
    }
}

// Player slots map onto the eight profiles one to one; anything else would show one profile twice.
void RepairProfileOrder(SaveGameManager& manager)
{
    IntList* ids = PropertyOfType<IntList>(manager, SaveGameManager::kDefaultNameIds, kIntList);
    if (ids == nullptr)
    {
        return;
    }
    // Eight values that are all in range and never repeat must be the numbers 0 to 7 in some
    // order, so no separate test for a missing profile is needed. With 0, 1, 2, 2 the loop stops
    // at the fourth slot.
    bool seen[kNumProfiles] = {};
    bool isPermutation = true;
    for (unsigned int i = 0; i < kNumProfiles; ++i)
    {
        int profile = 0;
        ids->GetValue(i, profile);
        // The range tests come first because profile indexes seen in the last one.
        if (profile < 0 || profile >= static_cast<int>(kNumProfiles) || seen[profile])
        {
            isPermutation = false;
            break;
        }
        seen[profile] = true;
    }
    if (isPermutation)
    {
        return;
    }
    vantoPrintf("Save data: profile order damaged, using the default order\n");
    // The whole list is rewritten: replacing just the bad entry could repeat a number that a later
    // slot holds.
    for (unsigned int i = 0; i < kNumProfiles; ++i)
    {
        ids->SetValue(i, static_cast<int>(i));
    }
}

// Two profiles may share an avatar, so each entry is judged alone and the good ones survive. A bad
// one gets its slot number, the value it was registered with: profile 3 with avatar 24 goes back
// to 3.
void RepairAvatars(SaveGameManager& manager)
{
    IntList* avatars = PropertyOfType<IntList>(manager, SaveGameManager::kAvatarIds, kIntList);
    if (avatars == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < kNumProfiles; ++i)
    {
        int avatar = 0;
        avatars->GetValue(i, avatar);
        if (avatar < 0 || avatar >= kNumAvatars)
        {
            vantoPrintf("Save data: profile %u has avatar %d, using %u\n", i, avatar, i);
            avatars->SetValue(i, static_cast<int>(i));
        }
    }
}

// Difficulty and score are checked separately, so an entry with a bad difficulty keeps its score
// and the other way round. Scores have a lower limit only.
void RepairHighScores(SaveGameManager& manager)
{
    HighScoreTable* table =
        PropertyOfType<HighScoreTable>(manager, SaveGameManager::kPlayersHighScoreTable, kHighScoreTable);
    if (table == nullptr)
    {
        return;
    }
    for (int mode = 0; mode < NUM_HIGH_SCORE_MODES; ++mode)
    {
        const HighScoreMode scoreMode = static_cast<HighScoreMode>(mode);
        for (unsigned int song = 0; song < HighScoreTable::kMaxNumSongs; ++song)
        {
            for (unsigned int place = 0; place < HighScoreTable::kNumPlaces; ++place)
            {
                int difficulty = 0;
                table->GetDifficulty(scoreMode, song, place, difficulty);
                if (difficulty < 0 || difficulty >= kNumDifficulties)
                {
                    vantoPrintf("Save data: high score %d/%u/%u has difficulty %d, using 0\n", mode, song, place,
                                difficulty);
                    table->SetDifficulty(scoreMode, song, place, 0);
                }
                int score = 0;
                table->GetScore(scoreMode, song, place, score);
                if (score < 0)
                {
                    vantoPrintf("Save data: high score %d/%u/%u is %d, using 0\n", mode, song, place, score);
                    table->SetScore(scoreMode, song, place, 0);
                }
            }
        }
    }
}
} // namespace

void RepairLoadedSaveValues(SaveGameManager& manager)
{
    ClampInt(manager, SaveGameManager::kMicrophone1Volume, 0, kMaxMicrophoneVolume);
    ClampInt(manager, SaveGameManager::kMicrophone2Volume, 0, kMaxMicrophoneVolume);
    ClampInt(manager, SaveGameManager::kScreenSizeEnum, kMinScreenSize, kMaxScreenSize);
    // Skins count from 0, so with six themes the highest id is 5, while the screen size above
    // counts from 1.
    ClampInt(manager, SaveGameManager::kSkinID, 0, kNumThemes - 1);
    RepairProfileOrder(manager);
    RepairAvatars(manager);
    RepairHighScores(manager);
}
