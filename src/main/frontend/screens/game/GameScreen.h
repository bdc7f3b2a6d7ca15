#pragma once

#include "main/frontend/components/TrilloLogo.h"
#include "main/frontend/screens/PauseMenu.h"
#include "main/frontend/screens/glScene_Screen.h"
#include "main/gfx/Font/Font.h"

#include <string>

class GameRenderer;
class LogicManager;
class MainGameLogic;

namespace Frontend
{
// The page a song is sung on. Launchers queue the song's logic and hand over the song view, then move here; the
// screen runs the logic until it finishes, pauses, restarts or quits the song through its pause menu, and keeps the
// controller-lost and microphone-missing checks off while singing.
class GameScreen : public glScene_Screen
{
public:
    enum State
    {
        kInactive = 0,
        kActive = 1,
        kRestart = 2,
        kPaused = 3,
        kWaitingToContinue = 4,
        kWaitingToQuitBack = 5,
        kWaitingToQuitForward = 6,
        kWaitingToRestart = 7,
        kNumStates = 8
    };

    explicit GameScreen(const std::string& name);
    ~GameScreen() override;

    void UpdateInput() override;
    void UpdateActive(float dt) override;
    void Draw() override;
    void PostEffectDraw() override;
    void OnEnter() override;
    void OnExit() override;

    void SetRenderer(GameRenderer* renderer);
    void ClearRenderer();
    void PauseGame();
    void ResumeGame() { m_state = kWaitingToContinue; }
    void ExitBack() { m_state = kWaitingToQuitBack; }
    void ExitForward() { m_state = kWaitingToQuitForward; }
    void RestartGame();

    State GetState() const { return m_state; }
    GameRenderer* GetRenderer() const { return m_gameRenderer; }

    std::string m_nextScreen;
    std::string m_pauseQuitScreen;
    LogicManager* m_logicManager = nullptr;
    GameRenderer* m_gameRenderer = nullptr;
    bool m_entered = false;
    bool m_earlyExit = false;
    // The last song could not start (its chart or video could not be read); the screen it went back to says so.
    bool m_songRefused = false;
    PauseMenu* m_pauseMenu = nullptr;
    TrilloLogo m_watermark;
    bool m_micRemovedIsEnabled = false;
    State m_state = kInactive;
    State m_previousState = kInactive;
    float m_elapsed = 0.0f;
    float m_academyMicScreenHackTimer = 0.0f;
    float m_academyMicScreenHackTimerLength = 0.0f;

private:
    void UpdateState(float dt);
    void UpdateMicCheck();
    // A party or a song of the menus that could not start says so over the way back.
    void TellSongRefused();
    void QuitIfPadRemovedExitTaken();
    // The running song's logic, when it is the song logic.
    MainGameLogic* ActiveSongLogic() const;
    // Everything a pause stopped starts again.
    void ResumeSongServices();
    void PauseVideos();
    void ResumeVideos();
    bool OnYourOwnMode() const;
    void LogResults() const;

    CFont m_font;
    // Whether this screen's pause holds the videos' pause count, so that every way out of a pause gives it back.
    bool m_videosPaused = false;
};

// A page nothing leads to: it hands its cheat flag to the game state and asks for a page that is not registered.
class RetryGameScreen : public Screen
{
public:
    explicit RetryGameScreen(const std::string& name) { SetScreenName(name); }
    void UpdateActive(float dt) override;

    bool m_cheatMode = false;
};
}
