#pragma once

#include "main/frontend/components/MicVolumeControls.h"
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

    int m_state = 0;
    GameScreen* m_parent = nullptr;
    bool m_LeftArrowHeldLoop = true;
    bool m_RightArrowHeldLoop = true;
    MicVolumeControls m_volumes;

private:
    void AskFirst(unsigned int question, void (*callback)(void*, int));
    void ResumeSong();
    // The second microphone's row shows, and is in the column, only while a second microphone is plugged in.
    void ShowSecondMicRow(bool shown);

    int m_discCheckCountdown = -1;
    bool m_secondMicShown = true;
};

// Stops the song view's bonus, plate and flair scenes before a song is left or started again.
void ClearBonusScenes();
// The song view's elements a song may have switched off, back on.
void RestoreSongViewRenderSwitches(MainGameData& data);
}
