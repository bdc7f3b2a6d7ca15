#pragma once

#include <memory>

#include "main/savegame/SaveGamePropertyValues.h"

class FrontendSettingsHooks;
namespace Data
{
class ContentPack;
}

// Owns every saved property and the raw image that goes to and comes from flash memory.
class SaveGameManager
{
public:
    enum PropertyId
    {
        kAwardsDb = 0,
        kMicrophone1Volume,
        kMicrophone2Volume,
        kMicrophoneDelay,
        kWideScreen,
        kOffsetX,
        kOffsetY,
        kScreenSizeEnum,
        kLanguage,
        kIconID,
        kSkinID,
        kCameraEnabled,
        kPlayersHighScoreTable,
        kAcademyInfoStore,
        kPlayerNames,
        kDefaultNameIds,
        kAvatarIds,
        kUnlockedAvatars,
        kUnlockedThemes,
        kNumPropertyIds
    };

    static const unsigned long kSaveGameSize = 0x40000;
    static const int kSaveGameVersion = 121;
    static const unsigned int kSafeGuardValue = 0xDEADBEEF;

    // The awards name the catalogue's songs and keep one entry per song, so they are built from it.
    static void Create(Data::ContentPack* catalogue = nullptr);
    static SaveGameManager* GetInstance();

    // Tests build their own managers; the game uses the one made by Create().
    explicit SaveGameManager(Data::ContentPack* catalogue = nullptr);
    ~SaveGameManager();
    SaveGameManager(const SaveGameManager&) = delete;
    SaveGameManager& operator=(const SaveGameManager&) = delete;

    // Clears the raw image and registers every property at its default, with the version and the safeguard.
    void Init();
    void RegisterProperties();
    void UnRegisterProperties();
    // Takes every property down, the version and the safeguard with them.
    void DeInit();
    // The awards, with their texts in the current language. The program that asks for the language first leaves
    // their slot empty at start-up and makes them once the player has chosen.
    void RegisterAwards();
    SaveGameProperty* GetProperty(PropertyId propertyID);

    void SerializeData();
    // Reads every property back and repairs values the game could not use.
    void DeSerializeData();
    bool ValidateVersion() const;
    // The later code state rebuilds every property, so pointers fetched before a revert are gone after it;
    // the other programs reset the same objects.
    void RevertToDefaults();
    void ApplySettings();

    // The image saved to and loaded from the profile file, kSaveGameSize bytes.
    unsigned char* GetSaveGameRawData() { return m_pSaveGameRawData.get(); }

    // Stand-in link to the front end until it exists; null is allowed.
    void SetFrontendSettingsHooks(FrontendSettingsHooks* hooks) { m_frontendHooks = hooks; }

    bool m_modified;
    bool m_virgin;
    bool m_saving;

    // Null until Create(); the microphones test it every frame.
    static SaveGameManager* m_pInstance;

private:
    bool AllPropertiesRegistered() const;
    void RepairLoadedValues();

    Data::ContentPack* m_catalogue;
    std::unique_ptr<unsigned char[]> m_pSaveGameRawData;
    std::unique_ptr<SaveGameProperty> m_saveGameData[kNumPropertyIds];
    std::unique_ptr<SaveGamePropertyInt> m_version;
    std::unique_ptr<SaveGamePropertyInt> m_safeGuard;
    FrontendSettingsHooks* m_frontendHooks;
};
