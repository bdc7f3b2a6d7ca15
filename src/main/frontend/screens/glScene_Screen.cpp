/*
 * Carries a scene-based page through moving on, being active and moving off. Update is the hub: it
 * advances the transition, holds it open while the scene's own OnEnter or OnExit command runs, and
 * passes time and input to the page only while it is active. The enter, active, deactive and exit
 * hooks keep the world helper in step with the base Screen, while the animesh methods play effects
 * whose names derive from the page name. Button One is handled here for the pages in common and
 * leads to the title screen, at once or after a question.
 */
#include "main/frontend/screens/glScene_Screen.h"

#include "base/Edition.h"
#include "libs/vantoGlScene/World.h"
#include "libs/vantoPad/Pad.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/awards/AwardMessageSystem.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/screens/intro/TitleScreen.h"
#include "main/game/data/DataStore.h"
#include "main/utils/Language.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Frontend
{
namespace
{
// Indexed by animesh kind, so the order must follow that enum. Each format takes the set name
// twice: SongSelect gives animesh/frontend/SongSelect/SongSelect_inLeft.ams for the first.
const char* const kAnimeshFormats[glScene_Screen::kNumAnimeshKinds] = {
    "animesh/frontend/%s/%s_inLeft.ams", "animesh/frontend/%s/%s_inRight.ams", "animesh/frontend/%s/%s_layout.ams",
    "animesh/frontend/%s/%s_outRight.ams", "animesh/frontend/%s/%s_outLeft.ams"};

// Pages where button One means something else, or nothing.
const char* const kNoButtonOnePages[] = {"Trillo2Game", "PauseMenu",           "AttractMode",     "TitleScreen",
                                         "MainMenu",    "MicrophoneDelayAuto", "ModeIdentScreen", "WinnerScreen"};
// Pages that ask before leaving for the title screen: leaving loses a chosen song or a result.
const char* const kAskBeforeQuitPages[] = {"SongSummary", "ScoreSummary", "PartSelect", "Encore",
                                           "CumulativeScoreSummary"};

const unsigned int kQuitDuringAwardAttempt = 0x592B0C66;
const unsigned int kQuitFromScores = 0x08CB6E47;
// The two answers, in the order every question passes them; the second is Yes.
const int kAnswerNo = static_cast<int>(0x6B84E00E);
const int kAnswerYes = static_cast<int>(0x1F5B3B93);
const unsigned int kQuitFromSongSetUp = 0x9AB6254E;

// The array is taken by reference so that its length is deduced and the lists above can grow
// freely. The match is exact, including case.
template <size_t N>
bool NameIn(const std::string& name, const char* const (&names)[N])
{
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}
}

// The world helper is bound to *g_FE, so the frontend must exist before a page is constructed.
glScene_Screen::glScene_Screen(const std::string& name, const std::string& scriptName) : m_worldHelper(*g_FE)
{
    std::memset(m_AnimeshNames, 0, sizeof(m_AnimeshNames));
    m_worldHelper.m_scriptName = scriptName;
    SetScreenName(name);
}

glScene_Screen::~glScene_Screen() = default;

// Renaming rebuilds the whole set of animesh names, so a name given through SetAnimeshName must be
// set again afterwards.
void glScene_Screen::SetScreenName(const std::string& screenname)
{
    Screen::SetScreenName(screenname);
    SetAnimeshSet(screenname);
}

void glScene_Screen::SetAnimeshSet(const std::string& setName)
{
    for (int kind = 0; kind < kNumAnimeshKinds; ++kind)
        std::snprintf(m_AnimeshNames[kind], sizeof(m_AnimeshNames[kind]), kAnimeshFormats[kind], setName.c_str(),
                      setName.c_str());
}

// animeshType must be a valid kind, as it indexes the table directly. A name too long for its
// buffer is cut short.
void glScene_Screen::SetAnimeshName(int animeshType, const char* animeshname)
{
    std::snprintf(m_AnimeshNames[animeshType], sizeof(m_AnimeshNames[animeshType]), "%s", animeshname);
}

void glScene_Screen::PlayAnimeshStick(const char* animeshName)
{
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->PlayAnimesh(animeshName, ANIMESH_MODE_PLAYANDSTICK);
}

void glScene_Screen::PlayAnimeshEnd(const char* animeshName)
{
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->PlayAnimesh(animeshName, ANIMESH_MODE_PLAYANDEND);
}

void glScene_Screen::StopAnimesh(const char* animeshName)
{
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->StopAnimesh(animeshName);
}

void glScene_Screen::SetAnimeshTransitionTimes()
{
    if (m_name == "TitleScreen")
    {
        m_transitionOnTime = 2.5f;
        m_transitionOffTime = 1.5f;
    }
    else if (m_name == "SongSelect")
    {
        m_transitionOnTime = 0.3f;
        m_transitionOffTime = 0.3f;
    }
    else
    {
        m_transitionOnTime = 0.5f;
        m_transitionOffTime = 0.5f;
    }
}

// The flag and the file name run opposite ways: entering from the left picks inRight. EndAnimeshIn
// needs the same flag, or it stops the other animesh and not the one started here.
void glScene_Screen::AnimeshIn(bool EnteringFromLeft)
{
    PlayAnimeshStick(m_AnimeshNames[EnteringFromLeft ? kInRight : kInLeft]);
}

void glScene_Screen::EndAnimeshIn(bool EnteringFromLeft)
{
    StopAnimesh(m_AnimeshNames[EnteringFromLeft ? kInRight : kInLeft]);
}

void glScene_Screen::AnimeshOut(bool ExitingToLeft)
{
    PlayAnimeshEnd(m_AnimeshNames[ExitingToLeft ? kOutRight : kOutLeft]);
}

void glScene_Screen::OnEnter()
{
    m_globalMenuElementFade = 0.0f;
    m_worldHelper.OnEnter();
    m_screenAdjuster.OnEnter(m_worldHelper.m_world);
    Screen::OnEnter();
}

void glScene_Screen::OnExit()
{
    m_globalMenuElementFade = 0.0f;
    // The adjuster received the world in OnEnter, so it lets go of it before the helper's own
    // exit.
    m_screenAdjuster.Detach();
    m_worldHelper.OnExit();
    Screen::OnExit();
}

void glScene_Screen::OnActive()
{
    PlayAnimeshStick(m_AnimeshNames[kLayout]);
    m_worldHelper.OnActive();
    Screen::OnActive();
}

void glScene_Screen::OnDeactive()
{
    FEData().ClearMenuTexts();
    StopAnimesh(m_AnimeshNames[kLayout]);
    m_worldHelper.OnDeactive();
    Screen::OnDeactive();
}

void glScene_Screen::Draw() { m_worldHelper.Render(); }

// The position advances on every call, even while the script is still running, and both must be
// done before this returns true. With a transition of 0.5 seconds and a command lasting 0.8, the
// page waits for the command; a scene without that command waits for the time alone.
bool glScene_Screen::TransitionFinished(float elapsed, float transitionTime, int direction, const char* command)
{
    const bool moving = UpdateTransition(elapsed, transitionTime, direction);
    glScene::World* world = m_worldHelper.m_world;
    if (world != nullptr && world->CommandExists(command))
        return !moving && !world->IsCommandRunning(command);
    return !moving;
}

void glScene_Screen::Update(float elapsed)
{
    if (IsTransitioningOff())
    {
        // Pop-ups end here too: the pause menu relies on it.
        if (TransitionFinished(elapsed, m_transitionOffTime, -1, "OnExit"))
            TransitionOffFinished();
    }
    else if (IsTransitioningOn())
    {
        // No guard on a zero on-time: the step is then infinite and the scripts start in the first frame.
        const float step = elapsed / m_transitionOnTime;
        // Testing both sides of 0.9 starts the scripts once per transition: a step of 0.04 from
        // 0.88 reaches 0.92 and fires, while the next frame begins above the mark. This must come
        // before TransitionFinished, which moves the position and looks for the running OnEnter
        // command.
        if (m_transitionPos < 0.9f && m_transitionPos + step >= 0.9f)
            m_worldHelper.RunGlSceneEnterScripts();
        if (TransitionFinished(elapsed, m_transitionOnTime, +1, "OnEnter"))
            TransitionOnFinished();
    }
    else if (m_screenState == Screen_Active)
    {
        // These calls all run even if an early one makes the page leave. The state is read again
        // below, so the fade follows any change in the same frame.
        UpdateActive(elapsed);
        UpdateInput();
        m_screenAdjuster.UpdateInput();
        CheckTrilloHomeButton();
    }

    // Per frame, not per second: a full fade takes ten frames whatever the frame rate.
    if (m_screenState == Screen_Active)
        m_globalMenuElementFade = std::min(1.0f, m_globalMenuElementFade + 0.1f);
    else
        m_globalMenuElementFade = std::max(0.0f, m_globalMenuElementFade - 0.1f);

    if (m_screenState != Screen_Hidden && m_worldHelper.m_world != nullptr)
    {
        m_worldHelper.SetGlobalFade(m_globalMenuElementFade);
        m_worldHelper.Update(elapsed);
    }
}

void glScene_Screen::CheckTrilloHomeButton()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    MainGameData& game = g_pDataStore->maingame;
    if (NameIn(m_name, kNoButtonOnePages) || game.m_isNameBeingEdited)
        return;
    // Set only after the page and name-editing tests, so the prompt is not requested where the
    // button is ignored.
    game.m_drawButtonOnePrompt = true;
    if (!pad->IsReleased(vantoPad::Pad::kOne))
        return;
    if (!NameIn(m_name, kAskBeforeQuitPages))
    {
        game.m_isInQuickPlay = false;
        LeaveForMainMenu();
        if (AwardMessageSystem::ms_Awardstance)
            AwardMessageSystem::ms_Awardstance->Dismiss();
        return;
    }
    // An award attempt outranks the page: ScoreSummary asks the award question during an attempt
    // and the scores question otherwise, while PartSelect falls back to the song set-up one.
    unsigned int question = kQuitFromSongSetUp;
    if (game.m_pinAttempt)
        question = kQuitDuringAwardAttempt;
    else if (m_name == "ScoreSummary" || m_name == "CumulativeScoreSummary")
        question = kQuitFromScores;
    if (g_FE->m_pMessageBox == nullptr)
        return;
    g_FE->m_pMessageBox->Activate(Language::GetString(static_cast<int>(question)), kAnswerNo, kAnswerYes,
                                  QuitMsgBoxCallback, this, false);
    // The release program keeps this question up even when a save ends beneath it.
    if (CurrentEdition().laterCodeState && m_name == "CumulativeScoreSummary")
        MessageBox::SetPreventDeactivate();
}

// Static so that it can serve as a plain callback; the page travels through pParam and must still
// exist when the answer comes. Only result 1, the Yes answer, leaves, and quick play is kept on
// any other result.
void glScene_Screen::QuitMsgBoxCallback(void* pParam, int result)
{
    glScene_Screen* screen = static_cast<glScene_Screen*>(pParam);
    if (result != 1)
    {
        if (CurrentEdition().laterCodeState && screen->m_name == "SongSummary")
            Audio::UnMuteMics();
        return;
    }
    g_pDataStore->maingame.m_isInQuickPlay = false;
    screen->LeaveForMainMenu();
}

// Callers clear m_isInQuickPlay themselves before coming here. If the title screen is not found,
// the transition is still requested, only without choosing its menu mode.
void glScene_Screen::LeaveForMainMenu()
{
    // The legend says "Main menu": the title comes back with its menu, even from a first run's set-up, which this
    // ends as declining it would, so that the question is asked once.
    if (auto* title = dynamic_cast<TitleScreen*>(g_FE->m_screens.FindScreen("TitleScreen")))
        title->m_menuMode = true;
    FEData().m_isFirstTimeInGame = false;
    TransitionTo("TitleScreen", true);
}
}
