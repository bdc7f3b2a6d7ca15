#pragma once

#include "main/frontend/FrontendData.h"
#include "main/frontend/screens/TrilloGenericMenuScreen.h"
#include "main/frontend/screens/menus/SongSelect/PartyRules.h"
#include "main/game/data/GameInitData.h"

namespace glScene
{
class Text;
}

namespace Frontend
{
// The mode menu: how many sing, which mode they play and how many songs each sings. It offers only what the game
// type allows, keeps every party within ten matches, remembers its choices per game type and, on Continue, writes
// the match list the later party screens follow.
class ModeMenuScreen : public TrilloGenericMenuScreen
{
public:
    enum Item
    {
        kPlayersLeft,
        kPlayersRow,
        kPlayersRight,
        kSoloButton,
        kYoyoButton,
        kDuet1MicButton,
        kDuet2MicButton,
        kShowdown1MicButton,
        kShowdown2MicButton,
        kTeamButton,
        kFamilyButton,
        kRoundsLeft,
        kRoundsRow,
        kRoundsRight,
        kContinue,
        kBack,
        kNumItems
    };
    static const int kModeGroup = 0;

    ModeMenuScreen();

    void UpdateInput() override;
    void UpdateActive(float elapsed) override;
    void Draw() override;
    void OnEnter() override;
    void OnExit() override;
    void OnDeactive() override;

    // Puts every game type's choices back to their defaults.
    void ResetMode();
    GameInitData::GameMode GetGameModeFromButton(int button) const;
    int CalculateNumMatches(int rounds, int players) const;
    bool CanDecreaseRounds() const { return Choice().CanDecreaseRounds(); }
    bool CanIncreaseRounds() const { return Choice().CanIncreaseRounds(); }
    void UpdateNumberOfRounds(bool force);
    bool IncreasePlayers() { return ChangePlayers(+1); }
    bool DecreasePlayers() { return ChangePlayers(-1); }
    void UpdateModeAndRounds();
    void UpdateMode();
    void UpdateDisabledButtons();
    void ButtonDescription();
    void FillDataStore(int players, int rounds, GameInitData::GameMode mode);

    int ActiveModeButton() const;

    int m_currentGameType = kSoloGame;
    int m_currentPlayers[kNumGameTypes];
    int m_currentMode[kNumGameTypes];
    int m_currentRounds[kNumGameTypes];
    int m_lastButtonMode = kSoloButton;
    glScene::Text* m_PlayerNumText = nullptr;
    glScene::Text* m_PlayerDescText = nullptr;
    glScene::Text* m_ModeDescText = nullptr;
    glScene::Text* m_SongNumText = nullptr;
    glScene::Text* m_SongDescText = nullptr;
    glScene::Text* m_DescText = nullptr;
    glScene::Text* m_MicReqText = nullptr;

private:
    // The current game type's choices with the active mode button, and back.
    PartyChoice Choice() const;
    void Keep(const PartyChoice& choice);
    bool ChangePlayers(int direction);
    void StepRounds(int direction);
    void SetNavigationForGameType();
    void FindTexts();
    void Continue();
    void GoBack();
    // The two-microphone notice: what the hovered item shows, or the active mode where nothing else is described.
    bool NeedsTwoMics(int hovered) const;
};
}
