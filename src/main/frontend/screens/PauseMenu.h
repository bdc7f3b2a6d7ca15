#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"

#include <string>

class MainGameData;

namespace glScene
{
class Sprite;
}

namespace Frontend
{
class GameScreen;

// The pop-up over a paused song: continue, retry, quit, and each microphone's volume in ten steps with arrows on
// either side. Retry and quit ask first through the message box.
class PauseMenu : public TrilloGenericMenuScreen
{
public:
    enum Item
    {
        kContinue = 0,
        kRetry = 1,
        kMic1Down = 2,
        kMic1Volume = 3,
        kMic1Up = 4,
        kMic2Up = 5,
        kMic2Volume = 6,
        kMic2Down = 7,
        kQuit = 8,
        kNumItems = 9
    };
    static const int kVolumeSteps = 10;

    explicit PauseMenu(const std::string& name);

    void Update(float elapsed) override;
    void UpdateActive(float elapsed) override;
    void Draw() override;
    void OnEnter() override;
    void OnExit() override;
    void OnActive() override;
    void OnDeactive() override;
    void PlayAnimeshStick(const char* animeshName) override;
    void PlayAnimeshEnd(const char* animeshName) override;

    void Show();
    void Hide();
    bool IsHidingFinished() const { return m_screenState == Screen_Hidden; }

    static void QuitMsgBoxCallback(void* param, int choice);
    static void RetryMsgBoxCallback(void* param, int choice);
    // Shows the step a volume change at the microphone's current volume reaches: 0 after a decrease, 1 before an
    // increase.
    void setNewVolumeMicrophone(int mic, int direction);
    void updateLeftArrows(int item);
    void updateRightArrows(int item);

    int m_state = 0;
    GameScreen* m_parent = nullptr;
    float m_LeftArrowHeldTime = 0.0f;
    float m_RightArrowHeldTime = 0.0f;
    bool m_LeftArrowHeldLoop = true;
    bool m_RightArrowHeldLoop = true;
    glScene::Sprite* m_microphoneBarBase[2][kVolumeSteps] = {};
    glScene::Sprite* m_microphoneBarBlip[2][kVolumeSteps] = {};

private:
    void AskFirst(unsigned int question, void (*callback)(void*, int));
    void ResumeSong();
    void StepVolume(int mic, bool up);
    void UpdateArrowStates();
    static void ShowSprite(glScene::Sprite* sprite, bool shown);

    int m_discCheckCountdown = -1;
};

// Stops the song view's bonus, plate and flair scenes before a song is left or started again.
void ClearBonusScenes();
// The song view's elements a song may have switched off, back on.
void RestoreSongViewRenderSwitches(MainGameData& data);
}
