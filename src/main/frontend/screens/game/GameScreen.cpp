/*
 * Carries one song from its start to its results, restart or early exit as a state machine that
 * UpdateActive steps each frame. OnEnter begins in kInactive, kActive follows once the logic
 * reports the game active, and an idle logic manager leads on to m_nextScreen. The exits, resume
 * and restart requests leave a waiting state behind, and UpdateState completes them when the pause
 * menu has finished hiding. m_elapsed grows only in kActive, so above 0 it means that singing has
 * begun. OnExit clears the logic and deletes the view, so each entry needs both handed over anew.
 */
#include "main/frontend/screens/game/GameScreen.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoPad/Pad.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/frontend/Frontend.h"
#include "main/game/data/DataStore.h"
#include "main/game/logic/LogicManager.h"
#include "main/game/logic/MainGameLogic.h"
#include "main/game/rendering/GameRenderer.h"
#include "main/gfx/Font/TextFit.h"
#include "main/io/DiskError.h"
#include "main/io/LoadingScreen.h"
#include "main/utils/Language.h"
#include "main/video/Video.h"
#include "main/video/VideoSystem.h"

#include <cstdio>

namespace Frontend
{
namespace
{
// Compared with m_elapsed, which a restart sets back to 0, so a restarted song also refuses a
// pause during its first second of singing.
const float kNoPauseBefore = 1.0f;
const float kAcademyMicCheckAfter = 2.0f;
const float kTransitionSeconds = 0.3f;
const unsigned int kStampFace = 0xE35E00DF;
const int kStampSize = 32;
const char* const kBuildDate = __DATE__;
const char* const kChangeList = "trillo-2";
const char* const kSongRefused = "GAME_Song_Missing";
const unsigned int kOkButton = 0x6AA1BDF0;

GameInitData::GameMode CurrentMode() { return g_pDataStore->matches.GetCurrentMatch()->m_gameMode; }

// The developer controls of every program but the NTSC release.
bool HasDeveloperControls() { return !CurrentEdition().laterCodeState; }

// Takes the manager's member function to call, so that pausing and resuming share one check for a
// missing effects manager.
void StepEffects(void (TrilFXManager::*step)())
{
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        (fx->*step)();
}
}

GameScreen::GameScreen(const std::string& name)
    : glScene_Screen(name, "scripts/game.lua"), m_font(kStampFace, kStampSize)
{
    SetScreenName(name);
    m_transitionOnTime = kTransitionSeconds;
    m_transitionOffTime = kTransitionSeconds;
    // A placeholder that shows up in the log and the transition if nobody names the page after the
    // song.
    m_nextScreen = "Game Screen Next Screen Undefined!";
    m_logicManager = new LogicManager();
    m_pauseMenu = new PauseMenu("PauseMenu");
    m_font.m_colour = 0xFFFFFFFFu;
}

GameScreen::~GameScreen()
{
    delete m_logicManager;
    delete m_gameRenderer;
    delete m_pauseMenu;
}

// Takes ownership: the view held before is deleted first, so the argument must be a different
// object or null.
void GameScreen::SetRenderer(GameRenderer* renderer)
{
    delete m_gameRenderer;
    m_gameRenderer = renderer;
}

void GameScreen::ClearRenderer() { SetRenderer(nullptr); }

void GameScreen::LogResults() const
{
    const GameInitData& match = *g_pDataStore->matches.GetCurrentMatch();
    vantoPrintf("Song \"%s\" over, on to \"%s\":", match.m_songId.c_str(), m_nextScreen.c_str());
    // Bounded by the result array as well as the player count, so a match with more players than
    // results never reads past its end.
    for (unsigned int i = 0; i < match.m_numPlayers && i < GameDataOutput::kNumResults; ++i)
        vantoPrintf(" singer %u scored %.0f", i + 1, g_pDataStore->out.m_score[i].GetTotal());
    vantoPrintf("\n");
}

bool GameScreen::OnYourOwnMode() const
{
    const GameInitData::GameMode mode = CurrentMode();
    return mode == GameInitData::kSingle_OnYourOwn || mode == GameInitData::kVersus_OnYourOwn;
}

// Null when no logic is active or when the active one is of another type, so callers must check
// the result before asking about the song.
MainGameLogic* GameScreen::ActiveSongLogic() const
{
    return dynamic_cast<MainGameLogic*>(m_logicManager->GetActiveLogic());
}

void GameScreen::OnEnter()
{
    m_academyMicScreenHackTimer = 0.0f;
    m_academyMicScreenHackTimerLength = kAcademyMicCheckAfter;
    m_elapsed = 0.0f;
    // Initialised on each entry whatever the mode, though Draw shows it only in the on-your-own
    // modes; OnExit holds the matching Deinit.
    m_watermark.Init();
    glScene_Screen::OnEnter();
    m_micRemovedIsEnabled = false;
    g_FE->PrepareGame();
    g_FE->m_inGame = true;
    g_FE->SetAllCursorsHidden(true);
    m_pauseMenu->m_parent = this;
    g_FE->SetDrawBackground(false);
    m_state = kInactive;
    m_earlyExit = false;
    m_songRefused = false;
    if (CurrentEdition().laterCodeState)
        g_pDataStore->maingame.m_renderHud = true;
    if (m_gameRenderer)
        m_gameRenderer->Init();
    LoadingScreen* loading = LoadingScreen::GetInstance();
    if (loading->IsEnabled())
        loading->Disable();
    // The controller prompt follows the singing: off here, on again when PauseGame succeeds, off
    // on continue and restart, and on for good in OnExit.
    g_FE->EnablePadRemovedScreen(false);
    // Entries and exits must alternate; a second OnEnter without an OnExit between them would set
    // up the song twice.
    VANTO_ASSERT(!m_entered);
    m_entered = true;
}

void GameScreen::OnExit()
{
    VANTO_ASSERT(m_entered);
    m_entered = false;
    m_elapsed = 0.0f;
    m_micRemovedIsEnabled = false;
    MainGameData& game = g_pDataStore->maingame;
    // These flags sit in the shared game data and outlast this screen, so they go back to their
    // normal values before another song reads them.
    game.m_renderCaretInCentreOfBackplate = false;
    game.m_renderLozenges = true;
    game.m_renderBonusDock = true;
    if (CurrentEdition().laterCodeState)
        game.m_renderHud = true;
    m_watermark.Deinit();
    game.m_hasQuitThroughPadRemovedScreen = false;
    g_FE->EnablePadRemovedScreen(true);
    g_FE->EnableMicRemovedScreen(false);
    m_logicManager->Clear();
    game.m_songBugIsIn = false;
    ClearRenderer();
    // A song left from its pause menu never resumed the videos it paused.
    if (m_videosPaused)
        ResumeVideos();
    g_FE->UnloadGame();
    g_FE->m_inGame = false;
    g_FE->SetAllCursorsHidden(false);
    g_FE->SetDrawBackground(true);
    glScene_Screen::OnExit();
}

void GameScreen::PauseVideos()
{
    // The flag lets this screen add just one level to the nested pause, however often it is asked,
    // so a single resume balances it.
    if (g_pDataStore->video.m_video == nullptr || g_videoSystem == nullptr || m_videosPaused)
        return;
    g_videoSystem->NestedPauseAllVideos();
    m_videosPaused = true;
}

void GameScreen::ResumeVideos()
{
    if (!m_videosPaused)
        return;
    // Cleared even when the video system is gone, so that a later call does not try to give back
    // the same pause again.
    m_videosPaused = false;
    if (g_videoSystem)
        g_videoSystem->NestedResumeAllVideos();
}

// Shared by continue and restart. Quitting back resumes only the effects itself and leaves the
// videos to OnExit.
void GameScreen::ResumeSongServices()
{
    DiskErrorRestoreSound();
    Audio::UnMuteMics();
    StepEffects(&TrilFXManager::Resume);
    ResumeVideos();
}

void GameScreen::PauseGame()
{
    if (m_elapsed < kNoPauseBefore)
    {
        vantoPrintf("Elapsed: %f, no pause before %f.\n", m_elapsed, kNoPauseBefore);
        return;
    }
    // In the later edition a showing prompt blocks the pause. Otherwise the song pauses under it,
    // and the prompt is not enabled a second time below.
    const bool promptShowing = g_FE->m_padRemoved != nullptr && g_FE->m_padRemoved->IsActive();
    if (m_state != kActive || g_pDataStore->maingame.m_gameOver || (CurrentEdition().laterCodeState && promptShowing))
        return;
    // The check above lets only kActive through, so a continue always returns to singing.
    m_previousState = m_state;
    m_state = kPaused;
    StepEffects(&TrilFXManager::Pause);
    PauseVideos();
    m_pauseMenu->Show();
    g_FE->SetAllCursorsHidden(false);
    g_FE->m_inGame = false;
    if (!promptShowing)
        g_FE->EnablePadRemovedScreen(true);
}

void GameScreen::RestartGame()
{
    // Back to 0 so that the new attempt counts as not yet sung: Draw holds the view back, and a
    // logic that goes idle before becoming active is treated as a refused song.
    m_elapsed = 0.0f;
    // The old logic is not updated while the menu hides; it next runs in kRestart, just before the
    // new song's logic is queued. Until the request is cleared, QuitIfPadRemovedExitTaken also
    // stays out of the way.
    g_pDataStore->msg.m_requestFinishGame = true;
    if (m_gameRenderer)
        m_gameRenderer->PrepareToRestart();
    ResumeSongServices();
    g_FE->SetAllCursorsHidden(true);
    g_FE->EnablePadRemovedScreen(false);
    // Must follow ResumeSongServices, which has just let the paused video run again; muting keeps
    // the old song silent while the restart is prepared.
    if (Video* video = g_pDataStore->video.m_video)
        video->Mute();
    m_state = kWaitingToRestart;
    g_pDataStore->songStats.Clear();
    if (CurrentEdition().laterCodeState)
    {
        m_academyMicScreenHackTimer = 0.0f;
        g_pDataStore->maingame.m_songBugIsIn = false;
    }
}

// The state is stepped first, so the microphone check and the controller exit judge the state this
// frame ends in. The timer runs in every state, pauses included.
void GameScreen::UpdateActive(float dt)
{
    UpdateState(dt);
    Screen::UpdateActive(dt);
    m_academyMicScreenHackTimer += dt;
    UpdateMicCheck();
    QuitIfPadRemovedExitTaken();
}

void GameScreen::UpdateState(float dt)
{
    switch (m_state)
    {
    case kInactive:
        m_logicManager->Update(dt);
        if (g_pDataStore->m_gameIsActive)
        {
            if (m_gameRenderer)
                m_gameRenderer->StartGame();
            m_state = kActive;
        }
        else if (m_logicManager->GetState() == LogicManager::IDLE)
        {
            // The song logic ended without the song: a sung song goes on to its results, a refused one (its chart
            // or video could not be read) back to the menus.
            if (m_elapsed > 0.0f)
                ExitForward();
            else
            {
                vantoPrintf("The song could not start; back to the menus\n");
                m_songRefused = true;
                ExitBack();
            }
        }
        break;
    case kActive:
        m_elapsed += dt;
        m_logicManager->Update(dt);
        if (TrilFXManager* fx = TRIL_TrilFXManager())
            fx->renderFlair = true;
        // If the game stops before the manager is idle, the state falls back to kInactive. There a
        // later idle frame finds m_elapsed above 0 and still takes the way forward.
        if (!g_pDataStore->m_gameIsActive)
        {
            if (m_gameRenderer)
                m_gameRenderer->FinishGame(false);
            m_state = kInactive;
        }
        if (m_gameRenderer)
            m_gameRenderer->UpdateRenderer(dt);
        // Comes after the fallback above, so when both happen in one frame the way forward
        // replaces kInactive.
        if (m_logicManager->GetState() == LogicManager::IDLE)
            ExitForward();
        break;
    case kRestart:
    {
        if (!m_gameRenderer)
            break;
        m_gameRenderer->UpdateRenderer(dt);
        // kRestart is entered only after the menu has hidden, so the on-your-own modes have
        // nothing more to wait for, while the others wait for the view to be ready.
        const bool ready = OnYourOwnMode() ? m_pauseMenu->IsHidingFinished() : m_gameRenderer->IsPreparedToRestart();
        if (!ready)
            break;
        m_gameRenderer->RestartGame();
        // One step of zero length lets the old logic act on pending requests before its successor
        // joins the queue. The state then returns to kInactive, and the new song starts by the
        // same path as the first.
        m_logicManager->Update(0.0f);
        m_logicManager->QueueLogic(new MainGameLogic());
        g_FE->m_inGame = true;
        m_state = kInactive;
        break;
    }
    case kPaused:
        m_pauseMenu->Update(dt);
        break;
    case kWaitingToContinue:
        if (!m_pauseMenu->IsHidingFinished())
        {
            m_pauseMenu->Update(dt);
            break;
        }
        ResumeSongServices();
        m_state = m_previousState;
        g_FE->SetAllCursorsHidden(true);
        g_FE->m_inGame = true;
        g_FE->EnablePadRemovedScreen(false);
        break;
    case kWaitingToQuitBack:
        if (!m_pauseMenu->IsHidingFinished())
        {
            m_pauseMenu->Update(dt);
            break;
        }
        if (m_gameRenderer)
            m_gameRenderer->FinishGame(true);
        // The logic gets a last step without advancing time after the view has been told to
        // finish.
        m_logicManager->Update(0.0f);
        StepEffects(&TrilFXManager::Resume);
        m_state = kInactive;
        // Needs the mode of the match that was refused, so it has to run before the match index
        // returns to 0.
        TellSongRefused();
        g_pDataStore->matches.m_currentMatchIdx = 0;
        // A pin attempt always goes back to the award menu; other songs go to the page set for
        // quitting from the pause menu.
        TransitionTo(g_pDataStore->maingame.m_pinAttempt ? std::string("AwardMenu") : m_pauseQuitScreen, true);
        break;
    case kWaitingToQuitForward:
        if (!m_pauseMenu->IsHidingFinished())
        {
            m_pauseMenu->Update(dt);
            break;
        }
        g_pDataStore->maingame.m_songFinished = true;
        LogResults();
        TransitionTo(m_nextScreen, false);
        break;
    case kWaitingToRestart:
        if (!m_pauseMenu->IsHidingFinished())
            m_pauseMenu->Update(dt);
        else
            m_state = kRestart;
        break;
    case kNumStates:
        break;
    }
}

void GameScreen::TellSongRefused()
{
    // The academy's lesson list says so itself, once the lesson is back on it.
    if (!m_songRefused || CurrentMode() == GameInitData::kAcademy || g_FE->m_pMessageBox == nullptr)
        return;
    // Cleared so that the message appears once. The early return leaves the flag set for an
    // academy lesson, until the next OnEnter resets it.
    m_songRefused = false;
    g_FE->m_pMessageBox->Activate(Language::GetString(Language::GetStringId(kSongRefused)), static_cast<int>(kOkButton),
                                  nullptr, nullptr, false);
}

void GameScreen::UpdateMicCheck()
{
    const MainGameData& game = g_pDataStore->maingame;
    // Past two seconds this stays true for the rest of the visit, unless a restart in the later
    // edition sets the timer back to 0.
    const bool timerRunOut = m_academyMicScreenHackTimer > m_academyMicScreenHackTimerLength;
    bool arm;
    // The later edition applies the timer to every mode but only while singing; the other editions
    // apply it to the academy alone.
    if (CurrentEdition().laterCodeState)
        arm = m_state == kActive && (game.m_songBugIsIn || timerRunOut);
    else
        arm = (m_state == kActive && game.m_songBugIsIn) || (CurrentMode() == GameInitData::kAcademy && timerRunOut);
    if (arm && !m_micRemovedIsEnabled)
    {
        m_micRemovedIsEnabled = true;
        g_FE->EnableMicRemovedScreen(true);
    }
    // Leaving kActive switches the check off and clears the flag, so it can be armed again after a
    // continue.
    if (m_state != kActive && m_micRemovedIsEnabled)
    {
        g_FE->EnableMicRemovedScreen(false);
        m_micRemovedIsEnabled = false;
    }
}

void GameScreen::QuitIfPadRemovedExitTaken()
{
    MainGameData& game = g_pDataStore->maingame;
    // The exit flag is left standing while a finish is already requested or the song is still
    // loading, so the exit is taken on the first later frame that allows it.
    if (!game.m_hasQuitThroughPadRemovedScreen || g_pDataStore->msg.m_requestFinishGame)
        return;
    MainGameLogic* logic = ActiveSongLogic();
    if (logic == nullptr || !logic->IsDataLoaded() || !logic->IsVideoPlaying())
        return;
    game.m_hasQuitThroughPadRemovedScreen = false;
    m_state = kWaitingToQuitForward;
}

void GameScreen::UpdateInput()
{
    vantoPad::Pad* pad = g_FE->GetController(0);
    if (pad == nullptr)
        return;
    if (m_state == kActive)
    {
        if (pad->IsReleased(vantoPad::Pad::kStart))
        {
            MainGameLogic* logic = ActiveSongLogic();
            // Start does nothing until the song's video is playing; PauseGame then applies its own
            // limits.
            if (logic && logic->IsVideoPlaying() && m_state != kPaused)
                PauseGame();
        }
        if (HasDeveloperControls())
        {
            // Asks the song to finish rather than leaving the page, so the normal end in
            // UpdateState still runs.
            if (pad->IsReleased(vantoPad::Pad::kSelect))
                g_pDataStore->msg.m_requestFinishGame = true;
            Video* video = g_pDataStore->video.m_video;
            if (video && video->m_playing)
            {
                if (pad->IsPressed(vantoPad::Pad::kOne))
                    video->GoToPrevKeyFrame();
                else if (pad->IsPressed(vantoPad::Pad::kTwo))
                    video->GoToNextKeyframe();
            }
            MainGameData& game = g_pDataStore->maingame;
            // Both cheats last only while their button is held, since the flags are rewritten on
            // every active frame. In talent mode the first flag is left as it was set elsewhere.
            if (game.m_academyMode != AcademyMode_Talent)
                game.m_cheatModeOn = pad->IsHeld(vantoPad::Pad::kUp);
            game.m_harmonyCheatModeOn = pad->IsHeld(vantoPad::Pad::kLeft);
        }
    }
    Screen::UpdateInput();
}

void GameScreen::Draw()
{
    // The view stays hidden until the first active step has added time; during a pause m_elapsed
    // keeps its value, so the song remains visible behind the menu.
    if (m_gameRenderer && m_elapsed > 0.0f)
        m_gameRenderer->RenderGame();
    glScene_Screen::Draw();
    if (OnYourOwnMode())
        m_watermark.Draw();
    // The build's stamps are for the developer: the debug program prints them behind the pause menu once it is up.
    if (m_state != kPaused || !CurrentEdition().debugChecks || m_pauseMenu->m_screenState != Screen_Active)
        return;
    const textfit::DeveloperTexts developer;
    char stamp[128];
    std::snprintf(stamp, sizeof(stamp), "Made: %s", kBuildDate);
    Print(m_font, 0, 250, 270, 800, 100, stamp);
    std::snprintf(stamp, sizeof(stamp), "PCN : %s", kChangeList);
    Print(m_font, 0, 250, 240, 800, 100, stamp);
}

void GameScreen::PostEffectDraw()
{
    if (m_state == kPaused)
        m_pauseMenu->Draw();
    // The fade is applied while the screen moves in or out and on every paused frame, after the
    // menu has been drawn.
    if ((m_screenState != Screen_Active && m_screenState != Screen_Hidden) || m_state == kPaused)
        g_FE->m_screens.FadeBackBufferToColour(GetTransitionAlpha(), 255);
}

void RetryGameScreen::UpdateActive(float dt)
{
    Screen::UpdateActive(dt);
    if (!CurrentEdition().laterCodeState)
        g_pDataStore->maingame.m_cheatModeOn = m_cheatMode;
    TransitionTo("GameScreen", false);
}
}
