#pragma once

#include <string>

namespace Frontend
{
struct FrontendData;

// One page of the front end. Pages are found by name and hand over to each other with TransitionTo; the screen
// manager runs one at a time. Pop-ups (the pause menu) are shown, updated and hidden by their owner instead.
class Screen
{
public:
    enum ScreenState
    {
        Screen_Active,
        Screen_Hidden,
        Screen_TransitionOnLeft,
        Screen_TransitionOffLeft,
        Screen_TransitionOnRight,
        Screen_TransitionOffRight
    };

    Screen();
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    virtual void Update(float elapsed);
    // Moves the transition clock one step; true while it is still between fully off and fully on.
    virtual bool UpdateTransition(float elapsed, float transitionTime, int direction);
    virtual void UpdateInput() {}
    virtual void UpdateActive(float elapsed);
    virtual void PreDraw() {}
    virtual void Draw() {}
    virtual void DrawCamera() {}
    virtual void PostEffectDraw() {}
    virtual void OnEnter();
    virtual void OnExit();
    virtual void OnActive() {}
    virtual void OnDeactive() {}
    // The front end's pause and resume.
    virtual void OnLostDevice() {}
    virtual void OnRestoreDevice() {}
    virtual void LoadAssets() {}
    virtual void UnloadAssets() {}
    virtual void ExitToMainMenuScreen();
    virtual void ExitToTitleScreen();
    virtual void SetAnimeshTransitionTimes() {}
    virtual void AnimeshIn(bool) {}
    virtual void EndAnimeshIn(bool) {}
    virtual void AnimeshOut(bool) {}

    void SetScreenName(const std::string& screenname) { m_name = screenname; }
    const std::string& GetName() const { return m_name; }
    void TransitionTo(const std::string& screen_name, bool isLeft);
    void SetScreenState(ScreenState state);
    ScreenState GetScreenState() const { return m_screenState; }
    void TransitionOnFinished() { SetScreenState(Screen_Active); }
    void TransitionOffFinished();
    float GetTransitionPos() const { return m_transitionPos; }
    unsigned int GetTransitionAlpha() const;
    void ResumeAllVideos() { m_resumeVideos = true; }

    bool IsTransitioningOff() const
    {
        return m_screenState == Screen_TransitionOffLeft || m_screenState == Screen_TransitionOffRight;
    }
    bool IsTransitioningOn() const
    {
        return m_screenState == Screen_TransitionOnLeft || m_screenState == Screen_TransitionOnRight;
    }

    std::string m_name;
    bool m_exitToMainMenuScreen = false;
    ScreenState m_screenState = Screen_Hidden;
    ScreenState m_prevScreenState = Screen_Hidden;
    float m_transitionOnTime = 0.0f;
    float m_transitionOffTime = 0.0f;
    float m_transitionPos = 0.0f;
    bool m_resumeVideos = false;
    bool m_stopBGMusic = true;
    bool m_PopUpScreen = false;
    void (*m_ExitCallback)() = nullptr;

private:
    void LeaveForTitleScreen(bool menuMode);
};

// The shared record of the front end.
FrontendData& FEData();
}
