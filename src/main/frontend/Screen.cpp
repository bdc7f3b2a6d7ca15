/*
 * Moves a screen through its states: coming on from a side, active, going off to a side, hidden.
 * SetScreenState runs the hooks of the state entered, while Update advances m_transitionPos and
 * ends each transition. TransitionTo stores the destination in the shared FrontendData and starts
 * the way off; when that ends, TransitionOffFinished fetches the stored screen and passes it to
 * the screen manager.
 */
#include "main/frontend/Screen.h"

#include "main/frontend/Frontend.h"
#include "main/frontend/FrontendData.h"
#include "main/frontend/ScreenManager.h"
#include "main/frontend/screens/intro/TitleScreen.h"
#include "main/ui/AutoPad.h"
#include "main/video/VideoSystem.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"

namespace Frontend
{
FrontendData& FEData()
{
    // The data lives inside the front end, so the reference must not outlive g_FE.
    VANTO_ASSERT(g_FE != nullptr);
    return g_FE->m_fedata;
}

Screen::Screen() = default;

Screen::~Screen() = default;

void Screen::Update(float elapsed)
{
    switch (m_screenState)
    {
    case Screen_TransitionOffLeft:
    case Screen_TransitionOffRight:
        // A pop-up stays off at position 0 until its owner hides it.
        if (!UpdateTransition(elapsed, m_transitionOffTime, -1) && !m_PopUpScreen)
            TransitionOffFinished();
        break;
    case Screen_TransitionOnLeft:
    case Screen_TransitionOnRight:
        if (!UpdateTransition(elapsed, m_transitionOnTime, +1))
            TransitionOnFinished();
        break;
    case Screen_Active:
        UpdateActive(elapsed);
        UpdateInput();
        break;
    case Screen_Hidden:
        break;
    }
}

bool Screen::UpdateTransition(float elapsed, float transitionTime, int direction)
{
    // An elapsed 0.1 against a time of 0.5 moves the position by 0.2. A time of zero or less gives
    // 1.0, which ends the transition in one frame.
    const float step = transitionTime > 0.0f ? elapsed / transitionTime : 1.0f;
    // A frame of no time (the first after start-up) moves nothing; it must not end a transition at its start.
    if (step <= 0.0f)
        return true;
    m_transitionPos += step * static_cast<float>(direction);
    if (m_transitionPos > 0.0f && m_transitionPos < 1.0f)
        return true;
    m_transitionPos = m_transitionPos <= 0.0f ? 0.0f : 1.0f;
    return false;
}

void Screen::UpdateActive(float)
{
    if (!m_resumeVideos)
        return;
    if (g_videoSystem)
        g_videoSystem->ResumeAllVideos();
    m_resumeVideos = false;
}

void Screen::OnEnter()
{
    m_resumeVideos = false;
    AutoPad::InformOfEnterScreen(m_name);
    if (m_stopBGMusic && g_FE)
        g_FE->StopBGSoundLoop();
}

void Screen::OnExit()
{
    // Cleared before the callback runs, so texts the callback sets are not wiped.
    FEData().ClearMenuTexts();
    if (m_ExitCallback)
        m_ExitCallback();
}

void Screen::ExitToMainMenuScreen() { LeaveForTitleScreen(true); }

void Screen::ExitToTitleScreen() { LeaveForTitleScreen(false); }

void Screen::LeaveForTitleScreen(bool menuMode)
{
    if (auto* title = dynamic_cast<TitleScreen*>(g_FE->m_screens.FindScreen("TitleScreen")))
        title->m_menuMode = menuMode;
    TransitionTo("TitleScreen", true);
    g_FE->SetBackgroundVideo("TrilloTV");
    g_FE->SetDrawBackground(true);
}

void Screen::TransitionTo(const std::string& screen_name, bool isLeft)
{
    if (screen_name == m_name)
        return;
    // A page that is not there is refused here, before this one starts going off towards nothing.
    if (!m_PopUpScreen && g_FE->m_screens.FindScreen(screen_name) == nullptr)
    {
        vantoPrintf("Screen \"%s\" is not registered; staying on \"%s\"\n", screen_name.c_str(), m_name.c_str());
        return;
    }
    m_exitToMainMenuScreen = screen_name == "TitleScreen";
    if (!m_PopUpScreen)
    {
        // A pop-up leaves these alone, or it would overwrite where the page is heading.
        FEData().m_NextScreen = screen_name;
        FEData().m_nextScreenInLeft = !isLeft;
    }
    // If the screen is already going off to this side, only the destination changes; the
    // transition does not restart.
    SetScreenState(isLeft ? Screen_TransitionOffLeft : Screen_TransitionOffRight);
}

void Screen::SetScreenState(ScreenState state)
{
    // Setting the current state again does nothing, so hooks run once per change and a running
    // transition keeps its position.
    if (state == m_screenState)
        return;
    m_prevScreenState = m_screenState;
    m_screenState = state;
    switch (state)
    {
    case Screen_TransitionOnLeft:
    case Screen_TransitionOnRight:
        OnEnter();
        m_transitionPos = 0.0f;
        AnimeshIn(state == Screen_TransitionOnLeft);
        break;
    case Screen_TransitionOffLeft:
    case Screen_TransitionOffRight:
        OnDeactive();
        m_transitionPos = 1.0f;
        AnimeshOut(state == Screen_TransitionOffLeft);
        break;
    case Screen_Hidden:
        OnExit();
        break;
    case Screen_Active:
        // Any earlier state other than Screen_TransitionOnLeft, even a hidden one, counts as the
        // right side here.
        EndAnimeshIn(m_prevScreenState == Screen_TransitionOnLeft);
        OnActive();
        break;
    }
}

void Screen::TransitionOffFinished()
{
    if (m_PopUpScreen)
    {
        SetScreenState(Screen_Hidden);
        return;
    }
    Screen* pNextScreen = g_FE->m_screens.GetScreen(FEData().m_NextScreen);
    VANTO_ASSERT(pNextScreen);
    // A page left here keeps its state at position 0, so its next timed Update looks the
    // destination up again.
    if (pNextScreen == nullptr)
        return;
    pNextScreen->SetAnimeshTransitionTimes();
    g_FE->m_screens.GoToScreen(pNextScreen);
}

// Runs against the position: 255 when fully off, 0 when fully on, and 191 at 0.25.
unsigned int Screen::GetTransitionAlpha() const { return static_cast<unsigned int>(255.0f - 255.0f * m_transitionPos); }
}
