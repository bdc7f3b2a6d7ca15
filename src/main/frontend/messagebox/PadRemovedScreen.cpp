/*
 * Watches the controller and the microphones and raises a modal prompt when one that is needed
 * goes missing. CheckForPeripheralRemoval drives it: it closes a microphone prompt that has become
 * needless, passes input to the open box, then runs both checks. The answer to a microphone prompt
 * comes back through MsgBoxCallbackMaybeExit, which looks at the microphones again or leaves
 * through ExitToMenuScreen. Both kinds of prompt share the one box, so m_missingPad tells whether
 * the controller is the reason. The controller check's switch and countdown are changed under
 * m_padCheckMutex.
 */
#include "main/frontend/messagebox/PadRemovedScreen.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoPad/PadManager.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/screens/PauseMenu.h"
#include "main/frontend/screens/academy/AcademyLessonsScreen.h"
#include "main/frontend/screens/academy/VideoScreen.h"
#include "main/frontend/screens/game/GameScreen.h"
#include "main/frontend/screens/menus/SongSelect/SongSummaryMenuScreen.h"
#include "main/game/data/DataStore.h"
#include "main/io/DiskError.h"
#include "main/utils/Language.h"

namespace Frontend
{
namespace
{
// Compared against the summed frame times that CheckForPadRemoval takes off its countdown.
const float kPadGracePeriod = 0.2f;
const int kRetryId = static_cast<int>(0xA5B8DF43);
const int kCancelId = static_cast<int>(0x804B3E14);
const int kLeaveSongId = static_cast<int>(0x61A7DFCF);

const char* const kGameScreen = "Trillo2Game";
const char* const kSongSummaryScreen = "SongSummary";
const char* const kLessonScreen = "AcademyLessonsMenu";
const char* const kMicDelayScreen = "MicrophoneDelayAuto";
const char* const kMicVolumeScreen = "MicVolume";

// The retry answer found the microphones back; the next input update leaves the pointer as it is.
bool g_justExitedMessageBox = false;

int MicsNeededFor(GameInitData::GameMode mode)
{
    switch (mode)
    {
    case GameInitData::kVersus:
    case GameInitData::kDuet:
    case GameInitData::kTeamPlay:
    case GameInitData::kVersus_OnYourOwn:
        return 2;
    case GameInitData::kSingle:
    case GameInitData::kSingle_OnYourOwn:
    case GameInitData::k1MicVersus:
    case GameInitData::kSingleMicDuet:
    case GameInitData::kFamily:
    case GameInitData::kAcademy:
        return 1;
    default:
        break;
    }
    VANTO_ASSERT_MSG(false, "Unhandled game mode.");
    // An unlisted mode asks for one microphone if execution goes on past the assert.
    return 1;
}

// The later release leaves nothing of the song's view behind: its plate and flair scenes, its particles, the duet
// and the render switches a song may have changed.
void ClearSongView()
{
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->clearOutParticles();
    ClearBonusScenes();
    // The particles and bonus scenes are cleared even without a data store; only the song's own
    // settings need one.
    if (g_pDataStore)
    {
        g_pDataStore->maingame.m_duetMode = DuetMode_Off;
        RestoreSongViewRenderSwitches(g_pDataStore->maingame);
    }
}

// Keeps the shared pointer flag, the front end's cursor switch and the hidden state of the cursors
// in step. Without a front end only the flag changes.
void SetPointerMode(bool on)
{
    FEData().m_IsPointerOn = on;
    if (g_FE)
    {
        g_FE->m_ShowCursor = on;
        g_FE->SetAllCursorsHidden(!on);
    }
}

// The microphone prompt's buttons, in the order given to the box: leaving below, retry on top and highlighted first,
// so that a press taken at once tries again rather than ending the song.
const int kLeaveChoice = 0;
// The callback learns only the position of the chosen button, so these two values must match the
// order of the ids ShowMicPrompt passes to Activate.
const int kRetryChoice = 1;
}

PadRemovedScreen::PadRemovedScreen(const std::string& name) : m_errorMessage(static_cast<int>(0xE681F9F4))
{
    SetScreenName(name);
    m_transitionOnTime = 0.1f;
    m_transitionOffTime = 0.1f;
    vthread_mutexattr_init(&m_padCheckMutexAttr);
    vthread_mutex_init(&m_padCheckMutex, &m_padCheckMutexAttr);
}

PadRemovedScreen::~PadRemovedScreen() { vthread_mutex_destroy(&m_padCheckMutex); }

void PadRemovedScreen::SetPadCheckEnabled(bool enable)
{
    VMutexLock lock(&m_padCheckMutex);
    // The check may be switched while a prompt is up only if it was off before.
    VANTO_ASSERT_MSG(!(m_bActive && m_enabledPadCheck), "! ( m_bActive && m_enabledPadCheck )");
    m_enabledPadCheck = enable;
}

void PadRemovedScreen::SetMicCheckEnabled(bool enable)
{
    VANTO_ASSERT_MSG(!(m_bActive && m_enabledMicCheck), "! ( m_bActive && m_enabledMicCheck )");
    m_enabledMicCheck = enable;
}

void PadRemovedScreen::CheckForPeripheralRemoval(float dt)
{
    if (m_bActive)
    {
        // The microphones answer again: the prompt goes by itself, a prompt with buttons as if retry was chosen.
        if (!m_missingPad && !MicMissing() && !m_bDeactivating)
        {
            if (m_noPrompt)
            {
                // This box was raised without a callback, so the microphones are unmuted right
                // here.
                vantoPrintf("Pad-removed screen closes: the microphones are back\n");
                Deactivate();
                Audio::UnMuteMics();
            }
            else
            {
                // Rows count from the top while choices count from the bottom button: with two
                // buttons 2 - 1 - 1 = 0, the top row, where retry sits.
                m_Selected = m_lastSelected = m_nOptions - 1 - kRetryChoice;
                Deactivate();
            }
        }
        UpdateInput();
    }
    // Both results are stored first. Joining the calls with || would skip the microphone check,
    // and its refresh of the missing flags, whenever the controller prompt comes up.
    const bool padPrompt = CheckForPadRemoval(dt);
    const bool micPrompt = CheckForMicRemoval();
    // PauseGame takes the controller check's mutex itself, so it is called once CheckForPadRemoval
    // has returned and released it.
    if (padPrompt || micPrompt)
        PauseGame();
}

bool PadRemovedScreen::CheckForPadRemoval(float dt)
{
    VMutexLock lock(&m_padCheckMutex);
    const bool connected = vantoPad::PadManager::GetPad(0)->IsConnected();
    if (ControllerPromptShows() && connected)
    {
        m_missingPadTimer = -1.0f;
        m_missingPad = false;
        vantoPrintf("Pad-removed screen closes: the controller is back\n");
        Deactivate();
        FEData().m_HasPointerBeenMovedAway = true;
        Audio::UnMuteMics();
    }
    // A controller back before the grace period ends leaves the countdown where it is: short drop-outs add up.
    if (connected || ControllerPromptShows() || !m_enabledPadCheck)
        return false;
    // A negative timer means no countdown is running, and the first update without the controller
    // only starts one. With dt 0.06 the next updates leave 0.14, 0.08, 0.02 and -0.04, so the
    // prompt comes on the fifth.
    if (m_missingPadTimer < 0.0f)
    {
        m_missingPadTimer = kPadGracePeriod;
        return false;
    }
    m_missingPadTimer -= dt;
    if (m_missingPadTimer >= 0.0f)
        return false;
    m_missingPadTimer = -1.0f;
    // Set along with the box: ControllerPromptShows needs both, and without this flag the
    // returning controller would not close the prompt.
    m_missingPad = true;
    Audio::MuteMics();
    vantoPrintf("Pad-removed screen shows FRONTEND_PadLost\n");
    Activate(Language::GetStringPlatform("FRONTEND_PadLost"), nullptr, nullptr, false);
    FEData().m_IsPointerOn = false;
    return true;
}

void PadRemovedScreen::CheckMissingMics()
{
    const std::string& screen = FEData().m_CurrentScreen;
    // The song summary asks for the song's microphones before the song loads.
    if ((screen == kGameScreen || screen == kSongSummaryScreen) && g_pDataStore != nullptr)
    {
        const GameInitData* match = g_pDataStore->matches.GetCurrentMatch();
        // Without a current match one microphone is assumed; a duet, for example, asks for two.
        m_requiredMics = match ? MicsNeededFor(match->m_gameMode) : 1;
    }
    else if (screen == kMicDelayScreen || (CurrentEdition().laterCodeState && screen == kMicVolumeScreen))
    {
        m_requiredMics = 1;
    }
    else
    {
        // On other screens nothing is measured, and the required count and both flags keep their
        // last values.
        return;
    }
    m_missingMic0 = Frontend::GetMic(0) == nullptr;
    // The second microphone counts only when two are required, so a solo song is not interrupted
    // by its absence.
    m_missingMic1 = m_requiredMics == 2 && Frontend::GetMic(1) == nullptr;
}

bool PadRemovedScreen::CheckForMicRemoval()
{
    if (!m_enabledMicCheck)
        return false;
    // Refreshed before the test for an open box, because an open prompt relies on these flags to
    // notice that the microphones are back.
    CheckMissingMics();
    if (m_bActive || g_FE == nullptr)
        return false;
    const Screen* current = g_FE->m_screens.GetActiveScreen();
    // A screen still in transition raises no prompt; the check tries again once it is fully
    // active.
    if (current == nullptr || current->GetScreenState() != Screen_Active || !MicMissing())
        return false;
    const std::string& name = current->GetName();
    const bool micScreen = name == kMicDelayScreen || name == kMicVolumeScreen;
    // The microphone delay screen gets buttons in the later release and a plain notice otherwise.
    // The volume screen is interrupted in the later release only.
    if (name == kGameScreen || name == kSongSummaryScreen || name == kLessonScreen ||
        (micScreen && CurrentEdition().laterCodeState))
        ActivateWithPrompt();
    else if (name == kMicDelayScreen)
        ActivateWithoutPrompt();
    else
        return false;
    return true;
}

void PadRemovedScreen::ShowMicPrompt(bool withButtons)
{
    const bool oneMic = m_requiredMics == 1;
    if (withButtons || oneMic)
        vantoPrintf("Pad-removed screen shows %s%s\n", oneMic ? "FRONTEND_InsertMic1" : "FRONTEND_InsertMic_2",
                    withButtons ? " with retry" : "");
    else
        vantoPrintf("Pad-removed screen shows string %08X\n", static_cast<unsigned int>(m_errorMessage));
    if (!withButtons)
    {
        const char* text =
            oneMic ? Language::GetStringPlatform("FRONTEND_InsertMic1") : Language::GetString(m_errorMessage);
        Activate(text, nullptr, nullptr, false);
        // Remembered for CheckForPeripheralRemoval, which closes a box without buttons directly
        // and one with buttons through its retry answer.
        m_noPrompt = true;
        return;
    }
    const char* text = Language::GetStringPlatform(oneMic ? "FRONTEND_InsertMic1" : "FRONTEND_InsertMic_2");
    // The callback is static, so the screen travels along as its parameter. The first id is the
    // leaving button, labelled differently for one microphone and for two.
    Activate(text, oneMic ? kCancelId : kLeaveSongId, kRetryId, MsgBoxCallbackMaybeExit, this, false);
    m_noPrompt = false;
    // The cursors show, but the pointer takes the buttons only once it points at the screen: a mouse resting in the
    // window leaves the highlight to the keys.
    SetPointerMode(true);
    // Has to follow SetPointerMode, which has just set this same flag to true.
    FEData().m_IsPointerOn = vantoPad::PadManager::GetPad(0)->IsPointingAtTV();
}

void PadRemovedScreen::ActivateWithPrompt() { ShowMicPrompt(true); }

void PadRemovedScreen::ActivateWithoutPrompt() { ShowMicPrompt(false); }

void PadRemovedScreen::MsgBoxCallbackMaybeExit(void* param, int choice)
{
    PadRemovedScreen* screen = static_cast<PadRemovedScreen*>(param);
    const bool laterCode = CurrentEdition().laterCodeState;
    const bool leave = choice == kLeaveChoice;
    // The later release leaves the pointer alone on a retry away from the song.
    if (leave || !laterCode || FEData().m_CurrentScreen == kGameScreen)
        SetPointerMode(false);
    if (leave)
    {
        if (laterCode)
            ClearSongView();
        screen->ExitToMenuScreen();
        return;
    }
    // The flags may date from before the answer, so the microphones are looked at again. If one is
    // still missing, the next microphone check can raise the prompt anew.
    screen->CheckMissingMics();
    if (screen->MicMissing())
        return;
    vantoPrintf("Pad-removed screen closes: the microphones are back\n");
    g_justExitedMessageBox = true;
}

void PadRemovedScreen::ExitToMenuScreen()
{
    // The setters used below assert that no prompt is up while their check is on, so an open box
    // is closed first.
    if (m_bActive)
        Deactivate();
    Screen* current = g_FE ? g_FE->m_screens.GetActiveScreen() : nullptr;
    if (current == nullptr)
        return;
    const std::string& name = current->GetName();
    const bool laterCode = CurrentEdition().laterCodeState;
    if (name == kGameScreen)
    {
        SetPadCheckEnabled(true);
        // Switched off so that the song being left cannot raise another microphone prompt on its
        // way out.
        SetMicCheckEnabled(false);
        SetScreenState(Screen_TransitionOffLeft);
        if (g_pDataStore)
        {
            g_pDataStore->maingame.m_hasQuitThroughPadRemovedScreen = true;
            g_pDataStore->msg.m_requestFinishGame = true;
        }
        if (GameScreen* game = dynamic_cast<GameScreen*>(current))
            LeaveSong(*game);
        g_FE->SetDrawBackground(false);
        DiskErrorRestoreSound();
        if (laterCode)
            SetPointerMode(false);
    }
    else if (name == kSongSummaryScreen || name == kLessonScreen)
    {
        SetPadCheckEnabled(true);
        SetMicCheckEnabled(false);
        m_missingMic0 = false;
        // The type decides how to leave: the summary goes back by itself, while the lesson screen
        // is told that its microphone is missing.
        if (SongSummaryMenuScreen* summary = dynamic_cast<SongSummaryMenuScreen*>(current))
            summary->ExitToPreviousScreen();
        else if (auto* lessons = dynamic_cast<AcademyLessonsScreen*>(current))
            lessons->SignalMicStatus(false);
    }
    else if (laterCode && (name == kMicVolumeScreen || name == kMicDelayScreen))
    {
        current->TransitionTo(name == kMicVolumeScreen ? "OptionsMenu" : "MicrophoneDelayFailed", true);
    }
    else
    {
        // The later release accepts other screens here and merely closes the box; the earlier one
        // treats them as an error.
        VANTO_ASSERT_MSG(laterCode, "PadRemoved Screen shouldn't be enabled!!!");
    }
}

void PadRemovedScreen::LeaveSong(GameScreen& game)
{
    game.m_transitionOffTime = 0.01f;
    game.m_earlyExit = true;
    // A pause menu that is still showing is hidden and the game resumed, so the song does not
    // leave while paused.
    if (game.m_pauseMenu && !game.m_pauseMenu->IsHidingFinished())
    {
        game.m_pauseMenu->Hide();
        game.ResumeGame();
    }
    game.m_nextScreen = "TitleScreen";
}

// Pauses nothing itself: it turns the controller check on, so that a controller lost under a
// microphone prompt is noticed as well.
void PadRemovedScreen::PauseGame()
{
    const Screen* current = g_FE ? g_FE->m_screens.GetActiveScreen() : nullptr;
    // A full-screen video plays on (it has no pause) and keeps the controller check as it is.
    if (current != nullptr && dynamic_cast<const VideoScreen*>(current) != nullptr)
        return;
    VMutexLock lock(&m_padCheckMutex);
    m_enabledPadCheck = true;
}

void PadRemovedScreen::ForceDeactivate()
{
    VMutexLock lock(&m_padCheckMutex);
    // m_missingPad is false under a microphone prompt, which therefore stays open.
    if (!ControllerPromptShows())
        return;
    Deactivate();
    m_missingPad = false;
    // A controller that is still missing gets a whole new countdown before the prompt returns.
    m_missingPadTimer = -1.0f;
}

void PadRemovedScreen::ResetGracePeriod()
{
    VMutexLock lock(&m_padCheckMutex);
    m_missingPadTimer = -1.0f;
}

void PadRemovedScreen::UpdateInput()
{
    if (m_bActive)
        MessageBox::UpdateInput();
    if (m_bActive && g_justExitedMessageBox)
    {
        g_justExitedMessageBox = false;
        return;
    }
    vantoPad::Pad* pad = vantoPad::PadManager::GetPad(0);
    FrontendData& data = FEData();
    // Pointing at the screen only ever switches the pointer on here; looking away does not switch
    // it off.
    if (pad->IsPointingAtTV() && !data.m_IsPointerOn)
        data.m_IsPointerOn = true;
}
}
