#pragma once

#include <cstdint>
#include <string>

namespace Frontend
{
enum GameType
{
    kQuickPlay = 0,
    kSoloGame = 1,
    kCooperativeGame = 2,
    kVersusGame = 3,
    kNumGameTypes = 4
};

// The parameters screens hand each other; one record inside the front end, shared by every screen.
struct FrontendData
{
    static const int kNumAvatars = 24;
    static const int kNumPrompts = 4;

    // The main menu layer's frame title and button prompts; cleared whenever a screen goes off.
    std::string m_tlm_title;
    std::string m_tlm_button[kNumPrompts];
    bool m_tlm_draw = true;

    GameType m_gameType = kQuickPlay;
    int m_profileEditCurrentPlayerIndex = 0;
    int m_avatarEditCurrentPlayerIndex = 0;

    bool m_IsPointerOn = false;
    bool m_PointerChangedThisFrame = false;
    float m_PointerTimeAway = 0.0f;
    bool m_HasPointerBeenMovedAway = false;

    uint32_t m_avatarNormalTextures[kNumAvatars] = {};
    uint32_t m_avatarHappyTextures[kNumAvatars] = {};
    uint32_t m_avatarLockedTexture = 0;
    uint32_t m_avatarFamilyNormalTexture = 0;
    uint32_t m_avatarFamilyHappyTexture = 0;
    uint32_t m_avatarFamilySadTexture = 0;

    std::string m_CurrentScreen;
    std::string m_LastScreen;
    // The screen the active one is leaving for, and whether it comes on from the left.
    std::string m_NextScreen;
    bool m_nextScreenInLeft = false;

    bool m_isFirstTimeInGame = false;

    void ClearMenuTexts()
    {
        m_tlm_title.clear();
        for (std::string& prompt : m_tlm_button)
            prompt.clear();
    }
};
}
