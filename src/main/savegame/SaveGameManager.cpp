/*
 * Holds settings, scores, names, unlocks and awards as typed objects and turns them into one
 * fixed-size image and back. The objects sit in an array indexed by PropertyId, and that id order
 * is also their order in the image, between the version and the end marker. Construction registers
 * the defaults; a load overwrites the objects from the image and then repairs them, and a save
 * writes them back into it. Both do nothing while a slot is empty, so an edition that delays its
 * awards must call RegisterAwards first.
 */
#include "main/savegame/SaveGameManager.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "main/awards/AcademyInfo.h"
#include "main/awards/AwardMessageSystem.h"
#include "main/awards/AwardTable.h"
#include "main/awards/AwardsDb.h"
#include "main/savegame/FrontendSettingsHooks.h"
#include "main/savegame/HighScoreTable.h"
#include "main/savegame/SaveDataRepair.h"
#include "main/savegame/SaveGameLists.h"
#include "main/savegame/SaveImageLayout.h"
#include "main/savegame/SongRoster.h"
#include "main/savegame/StringList.h"
#include "main/utils/ProfanityChecker.h"

SaveGameManager* SaveGameManager::m_pInstance = nullptr;

namespace
{
const unsigned int kNumProfiles = 8;
const unsigned int kNumAvatars = 24;
const unsigned int kNumStartAvatars = 12;
const unsigned int kNumThemes = 6;
const unsigned int kNumStartThemes = 2;

// Writers and readers share one walk over the buffer: version, properties in id order, marker.
// `nothingDone` is the assertion text for a step that wrote or read nothing.
// Answers the bytes the walk took.
template <typename Step>
unsigned long WalkSaveBuffer(SaveGameProperty* version, std::unique_ptr<SaveGameProperty>* properties,
                             SaveGameProperty* safeGuard, const char* nothingDone, Step step)
{
    unsigned long used = 0;
    auto run = [&](SaveGameProperty* property) {
        // The version is an integer of 4 bytes, so the first property starts at offset 4 with
        // 0x40000 - 4 = 262140 bytes of room. Each later offset depends on the sizes before it, so
        // one property of a wrong size shifts all that follow, the marker included.
        const unsigned long bytes = step(property, used, SaveGameManager::kSaveGameSize - used);
        VANTO_ASSERT_MSG(bytes > 0, nothingDone);
        used += bytes;
        VANTO_ASSERT_MSG(used < SaveGameManager::kSaveGameSize, "dataSize < kSaveGameSize");
    };
    run(version);
    for (unsigned int id = 0; id < SaveGameManager::kNumPropertyIds; ++id)
    {
        run(properties[id].get());
    }
    run(safeGuard);
    return used;
}
} // namespace

// A second call asserts and keeps the first manager; the catalogue passed to it is ignored.
void SaveGameManager::Create(Data::ContentPack* catalogue)
{
    VANTO_ASSERT_MSG(m_pInstance == nullptr, "m_pInstance == NULL");
    if (m_pInstance == nullptr)
    {
        m_pInstance = new SaveGameManager(catalogue);
    }
}

SaveGameManager* SaveGameManager::GetInstance()
{
    VANTO_ASSERT_MSG(m_pInstance != nullptr, "m_pInstance != NULL");
    return m_pInstance;
}

SaveGameManager::SaveGameManager(Data::ContentPack* catalogue)
    : m_modified(true), m_virgin(true), m_saving(false), m_catalogue(catalogue),
      m_pSaveGameRawData(new unsigned char[kSaveGameSize]), m_frontendHooks(nullptr)
{
    // Runs in the body because it clears the raw buffer and may build the awards from m_catalogue,
    // which must both be set by then.
    Init();
}

SaveGameManager::~SaveGameManager() = default;

void SaveGameManager::Init()
{
    std::memset(m_pSaveGameRawData.get(), 0, kSaveGameSize);
    RegisterProperties();
    m_version.reset(new SaveGamePropertyInt(kSaveGameVersion));
    // The marker is larger than the highest int, so it is stored as a negative number;
    // ValidateVersion makes the same cast before it compares.
    m_safeGuard.reset(new SaveGamePropertyInt(static_cast<int>(kSafeGuardValue)));
}

// Each reset frees the object the slot held before, so pointers from an earlier GetProperty are
// dead afterwards. The order of these lines does not matter to the image: the id decides the
// place.
void SaveGameManager::RegisterProperties()
{
    // The program that asks for the language first makes its awards once the player has chosen it.
    if (!CurrentEdition().languageSelectScreen)
        RegisterAwards();
    m_saveGameData[kMicrophone1Volume].reset(new SaveGamePropertyInt(3));
    m_saveGameData[kMicrophone2Volume].reset(new SaveGamePropertyInt(3));
    m_saveGameData[kMicrophoneDelay].reset(new SaveGamePropertyInt(0));
    m_saveGameData[kWideScreen].reset(new SaveGamePropertyBool(false));
    m_saveGameData[kOffsetX].reset(new SaveGamePropertyInt(0));
    m_saveGameData[kOffsetY].reset(new SaveGamePropertyInt(0));
    m_saveGameData[kScreenSizeEnum].reset(new SaveGamePropertyInt(5));
    m_saveGameData[kLanguage].reset(new SaveGamePropertyInt(0));
    m_saveGameData[kIconID].reset(new SaveGamePropertyInt(0));
    m_saveGameData[kSkinID].reset(new SaveGamePropertyInt(0));
    m_saveGameData[kCameraEnabled].reset(new SaveGamePropertyBool(true));
    m_saveGameData[kPlayersHighScoreTable].reset(new HighScoreTable());
    m_saveGameData[kAcademyInfoStore].reset(new AcademyInfo());
    m_saveGameData[kPlayerNames].reset(new PlayerNamesList());

    IntList* defaultNameIds = new IntList(kNumProfiles);
    IntList* avatarIds = new IntList(kNumProfiles);
    for (unsigned int i = 0; i < kNumProfiles; ++i)
    {
        // Slot i starts with profile i and avatar i, the same values the repair after a load falls
        // back to.
        defaultNameIds->SetValue(i, static_cast<int>(i));
        avatarIds->SetValue(i, static_cast<int>(i));
    }
    m_saveGameData[kDefaultNameIds].reset(defaultNameIds);
    m_saveGameData[kAvatarIds].reset(avatarIds);

    BoolList* unlockedAvatars = new BoolList(kNumAvatars);
    for (unsigned int i = 0; i < kNumAvatars; ++i)
    {
        // Avatars 0 to 11 start unlocked, 12 to 23 locked.
        unlockedAvatars->SetValue(i, i < kNumStartAvatars);
    }
    m_saveGameData[kUnlockedAvatars].reset(unlockedAvatars);

    BoolList* unlockedThemes = new BoolList(kNumThemes);
    for (unsigned int i = 0; i < kNumThemes; ++i)
    {
        unlockedThemes->SetValue(i, i < kNumStartThemes);
    }
    m_saveGameData[kUnlockedThemes].reset(unlockedThemes);
}

// Calling this again frees the previous award database, so anything that points into it must let
// go first.
void SaveGameManager::RegisterAwards() { m_saveGameData[kAwardsDb].reset(new AwardsDb(m_catalogue)); }

// The manager keeps ownership. Null comes back for an id out of range and also for a slot that is
// not filled, such as awards not yet made, so callers must test it.
SaveGameProperty* SaveGameManager::GetProperty(PropertyId propertyID)
{
    VANTO_ASSERT(propertyID >= 0);
    VANTO_ASSERT(propertyID < kNumPropertyIds);
    if (propertyID < 0 || propertyID >= kNumPropertyIds)
    {
        return nullptr;
    }
    VANTO_ASSERT_MSG(m_saveGameData[propertyID] != nullptr, "m_saveGameData[propertyID]");
    return m_saveGameData[propertyID].get();
}

bool SaveGameManager::AllPropertiesRegistered() const
{
    for (const std::unique_ptr<SaveGameProperty>& property : m_saveGameData)
    {
        VANTO_ASSERT_MSG(property != nullptr, "m_saveGameData[it]!= NULL");
        if (property == nullptr)
        {
            return false;
        }
    }
    return true;
}

void SaveGameManager::SerializeData()
{
    // Without every property the layout would shift; keep the last good image instead.
    if (!AllPropertiesRegistered())
    {
        vantoPrintf("SaveGameManager: a property is missing, nothing serialised\n");
        return;
    }
    unsigned char* buffer = m_pSaveGameRawData.get();
    const unsigned long used =
        WalkSaveBuffer(m_version.get(), m_saveGameData, m_safeGuard.get(), "bytesWritten > 0",
                       [buffer](SaveGameProperty* property, unsigned long offset, unsigned long room) {
                           return property->Serialize(buffer + offset, room);
                       });
    // The image after the marker is zero: a profile loaded for another song count leaves a longer award database
    // behind it, whose old marker the next load would take for this one.
    std::memset(buffer + used, 0, kSaveGameSize - used);
    // The roster goes in after the rest of the image was cleared, otherwise that clearing would
    // wipe it. If it does not fit, the properties written by the walk are still complete.
    const AwardsDb* awards = static_cast<const AwardsDb*>(m_saveGameData[kAwardsDb].get());
    if (!saveimage::WriteSongRoster(buffer, used, awards->SongRoster()))
    {
        vantoPrintf("SaveGameManager: the song roster does not fit, songs the catalogue lacks lose their awards\n");
    }
}

void SaveGameManager::DeSerializeData()
{
    if (!AllPropertiesRegistered())
    {
        vantoPrintf("SaveGameManager: a property is missing, nothing deserialised\n");
        return;
    }
    unsigned char* buffer = m_pSaveGameRawData.get();
    // A profile written while the catalogue had another song count still loads: its end marker tells the count.
    AwardsDb* awards = static_cast<AwardsDb*>(m_saveGameData[kAwardsDb].get());
    std::size_t awardBytes = awards->GetDataSize();
    unsigned int savedSongs = 0;
    // All three must hold: the image yields a size for its awards, that size differs from the
    // present one, and it corresponds to a song count. Otherwise the awards are read at their
    // present size and savedSongs is not used.
    const bool otherSongCount = saveimage::AwardBytes(buffer, awardBytes) && awardBytes != awards->GetDataSize() &&
                                AwardTable::SongsForSavedSize(awardBytes, savedSongs);
    // Only the awards need another reader. The walk moves on by the bytes that reader answers, so
    // the properties behind them are found although the saved awards are longer or shorter.
    WalkSaveBuffer(m_version.get(), m_saveGameData, m_safeGuard.get(), "bytesRead > 0",
                   [&](SaveGameProperty* property, unsigned long offset, unsigned long room) {
                       if (property == awards && otherSongCount)
                       {
                           return awards->DeSerializeWritten(buffer + offset, room, savedSongs);
                       }
                       return property->DeSerialize(buffer + offset, room);
                   });
    std::vector<SongProgress> roster;
    // Runs after the walk, when the awards hold their saved values; null tells them that the image
    // gave no roster.
    awards->TakeSongRoster(saveimage::ReadSongRoster(buffer, roster) ? &roster : nullptr);
    RepairLoadedSaveValues(*this);
}

// Judges what the last DeSerializeData read, so ask after a load: right after Init both values are
// the expected ones and the answer is true. The marker also reveals a shifted layout, since it is
// read from wherever the properties before it end. Not to be called between DeInit and Init, when
// both pointers are null.
bool SaveGameManager::ValidateVersion() const
{
    return m_version->m_value == kSaveGameVersion && m_safeGuard->m_value == static_cast<int>(kSafeGuardValue);
}

void SaveGameManager::UnRegisterProperties()
{
    for (std::unique_ptr<SaveGameProperty>& property : m_saveGameData)
    {
        property.reset();
    }
}

// The raw image and the front end link stay; Init must follow before the version or the marker is
// used again.
void SaveGameManager::DeInit()
{
    UnRegisterProperties();
    m_version.reset();
    m_safeGuard.reset();
}

void SaveGameManager::RevertToDefaults()
{
    if (CurrentEdition().laterCodeState)
    {
        // The later code state rebuilds everything, so unlocks and ids get their registered values. The award
        // banner's queue points into the old awards; it lets them go first.
        if (AwardMessageSystem::ms_Awardstance != nullptr)
        {
            AwardMessageSystem::ms_Awardstance->ForgetAwards();
        }
        // Init also zeroes the raw image. In an edition that asks for the language first, the
        // awards slot stays empty after this until RegisterAwards is called.
        DeInit();
        Init();
        return;
    }
    // Here the objects stay and so do pointers to them. Empty slots are passed over because the
    // awards may not have been made yet.
    for (std::unique_ptr<SaveGameProperty>& property : m_saveGameData)
    {
        if (property != nullptr)
        {
            property->ResetToDefault();
        }
    }
    m_version->ResetToDefault();
    m_safeGuard->ResetToDefault();
}

void SaveGameManager::ApplySettings()
{
    std::string skinID;
    SaveGameProperty* skinProperty = GetProperty(kSkinID);
    if (skinProperty != nullptr && skinProperty->GetType() == kInteger)
    {
        // The longest int has 11 characters with its sign, so 16 leaves room for the terminator.
        char text[16];
        std::snprintf(text, sizeof(text), "%d", static_cast<SaveGamePropertyInt*>(skinProperty)->m_value);
        skinID = text;
    }
    // A saved skin the front end does not have gives way to the one it has selected.
    if (m_frontendHooks != nullptr && !m_frontendHooks->HasFESkin(skinID))
    {
        skinID = m_frontendHooks->GetSelectedFrontendSkinID();
    }

    vantoPrintf("----Profanity checker\n");
    Profanity_Checker::InitProfanityChecker();

    if (m_frontendHooks != nullptr)
    {
        // LoadSkin takes no id, so SetSkin has to name the skin before it.
        m_frontendHooks->LoadScreenAssets(false);
        m_frontendHooks->SetSkin(skinID);
        m_frontendHooks->LoadSkin();
    }
}
