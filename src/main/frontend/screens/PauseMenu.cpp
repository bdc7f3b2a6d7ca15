/*
 * Runs the menu shown over a paused song: continue, retry, quit and a volume row for each
 * microphone. Continue resumes through the parent game screen at once, while quit and retry first
 * open a message box whose static callbacks get the menu back as a void pointer and do the work on
 * choice 1. Volume input goes to m_volumes, which is told the selected item each time. Leaving the
 * song also stops effect scenes by name and resets flags in the shared data store.
 */
#include "main/frontend/screens/PauseMenu.h"

#include "base/Edition.h"
#include "libs/vantoGlScene/Text.h"
#include "libs/vantoGlScene/World.h"
#include "libs/vantoPad/PadManager.h"
#include "libs/vantogl/vantogl.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/game/GameScreen.h"
#include "main/game/data/DataStore.h"
#include "main/gfx/Font/TextFit.h"
#include "main/io/DiscPresenceCheck.h"
#include "main/io/DiskError.h"
#include "main/microphone/MicrophoneVolumeManager.h"
#include "main/utils/Language.h"

#include <cstdio>

namespace Frontend
{
namespace
{
// AskFirst passes the no label before the yes label, and the callbacks take choice 1 as consent,
// so the two must keep that order.
const int kAnswerNo = static_cast<int>(0x6B84E00E);
const int kAnswerYes = static_cast<int>(0x1F5B3B93);
const unsigned int kQuitTeamPlay = 0x583C360A;
const unsigned int kQuitSong = 0x08CB6E47;
const unsigned int kQuitAwardAttempt = 0x592B0C66;
const unsigned int kRetrySong = 0xB0ACCE85;
const int kMic1Label = static_cast<int>(0xE1FF8769);
const int kMic2Label = static_cast<int>(0xD0179DF4);
// At this volume OnEnter disables the up arrow; at 0 it disables the down arrow.
const int kMaxVolume = 10;

// Per microphone: its volume control and the arrows either side.
const MicVolumeControls::Control kMicControls[2] = {{PauseMenu::kMic1Volume, PauseMenu::kMic1Down, PauseMenu::kMic1Up},
                                                    {PauseMenu::kMic2Volume, PauseMenu::kMic2Down, PauseMenu::kMic2Up}};

// The sounds of this menu go through here so that a missing front end is simply silent.
void Play(FrontEndSounds sound)
{
    if (g_FE)
        g_FE->PlaySound(sound);
}

MicrophoneVolumeManager& Volumes() { return MicrophoneVolumeManager::Instance(); }
}

// Builds the menu from a table and ties its scene nodes to animation layers. The navigation set
// here assumes two microphones; ShowSecondMicRow changes it on entry when there is one.
PauseMenu::PauseMenu(const std::string& name)
    : TrilloGenericMenuScreen(name, "scripts/pause.lua"), m_volumes(*this, kMicControls, kSoundSelect)
{
    m_PopUpScreen = true;
    struct ItemDef
    {
        const char* node;
        const char* layer;
        int up, down, arrowOf;
    };
    // A row's place in the table is its item number, so the rows must follow the item enum. Up and
    // down form a ring: continue, first volume, second volume, retry, quit and back to continue.
    // The last field names the volume item an arrow belongs to, or -1.
    static const ItemDef kItems[kNumItems] = {
        {"PauseMenu_ContinueButton", "Continue_Button", kQuit, kMic1Volume, -1},
        {"PauseMenu_RetryButton", "Restart_Button", kMic2Volume, kQuit, -1},
        {"PauseMenu_P1ArrowLeft", "P1_Vol_LeftArrow", -1, -1, kMic1Volume},
        {"PauseMenu_P1VolumeSelect", nullptr, kContinue, kMic2Volume, -1},
        {"PauseMenu_P1ArrowRight", "P1_Vol_RightArrow", -1, -1, kMic1Volume},
        {"PauseMenu_P2ArrowRight", "P2_Vol_RightArrow", -1, -1, kMic2Volume},
        {"PauseMenu_P2VolumeSelect", nullptr, kMic1Volume, kRetry, -1},
        {"PauseMenu_P2ArrowLeft", "P2_Vol_LeftArrow", -1, -1, kMic2Volume},
        {"PauseMenu_QuitButton", "Quit_Button", kRetry, kContinue, -1},
    };
    for (int i = 0; i < kNumItems; ++i)
    {
        const ItemDef& def = kItems[i];
        m_menu.AddItem(new glSceneButtonMenuItem());
        m_menu.SetButtonName(i, def.node);
        if (def.layer)
            m_menu.SetInfoLayerName(i, def.layer);
        // Only up and down are linked. Left and right are left at -1 because UpdateActive uses
        // them to change the volume.
        m_menu.SetButtonNavigation(i, def.up, -1, def.down, -1);
        if (def.arrowOf >= 0)
            m_menu.GetMenuItem(i)->SetArrowButton(def.arrowOf);
    }
    char node[64];
    char layer[64];
    for (int mic = 1; mic <= 2; ++mic)
    {
        for (int step = 1; step <= kVolumeSteps; ++step)
        {
            // For microphone 1 and step 3 this ties PauseMenu_P1Base3 to P1_Vol_Base_3, and the
            // blip below likewise. Both numbers start at 1.
            std::snprintf(node, sizeof(node), "PauseMenu_P%dBase%d", mic, step);
            std::snprintf(layer, sizeof(layer), "P%d_Vol_Base_%d", mic, step);
            linkImageNodeToAnimeshLayer(node, layer);
            std::snprintf(node, sizeof(node), "PauseMenu_P%dBlip%d", mic, step);
            std::snprintf(layer, sizeof(layer), "P%d_Vol_Blip_%d", mic, step);
            linkImageNodeToAnimeshLayer(node, layer);
        }
    }
    linkTextNodeToAnimeshLayer("PauseMenu_P1VolDesc", "P1_Vol_NumText");
    linkTextNodeToAnimeshLayer("PauseMenu_P2VolDesc", "P2_Vol_NumText");
    linkTextNodeToAnimeshLayer("PauseMenu_Continue", "Continue_Btext");
    linkTextNodeToAnimeshLayer("PauseMenu_Retry", "Restart_Btext");
    linkTextNodeToAnimeshLayer("PauseMenu_Quit", "Quit_Btext");
}

// Starts the transition only from the hidden state, so a repeated call while the menu is showing
// or moving has no effect.
void PauseMenu::Show()
{
    if (m_screenState == Screen_Hidden)
        SetScreenState(Screen_TransitionOnRight);
}

void PauseMenu::Hide() { SetScreenState(Screen_TransitionOffLeft); }

void PauseMenu::PlayAnimeshStick(const char* animeshName)
{
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->PlayPauseAnimesh(animeshName, ANIMESH_MODE_PLAYANDSTICK);
}

void PauseMenu::PlayAnimeshEnd(const char* animeshName)
{
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->PlayPauseAnimesh(animeshName, ANIMESH_MODE_PLAYANDEND);
}

void PauseMenu::OnEnter()
{
    // The menu draws over the song view, so its scenes go after the view's.
    if (TrilFXManager* fx = TRIL_TrilFXManager())
    {
        for (int kind = 0; kind < kNumAnimeshKinds; ++kind)
        {
            if (TrilFXAnimeshScene* scene = fx->GetAnimesh(GetAnimeshName(kind)))
                scene->SetPostRender(true);
        }
    }
    Play(kSoundPauseStereo);
    // The transition times are set before the base class enters the screen.
    SetAnimeshTransitionTimes();
    TrilloGenericMenuScreen::OnEnter();
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);

    glScene::WorldList worlds;
    if (m_worldHelper.m_world)
        worlds.push_back(m_worldHelper.m_world);
    // A script without the volume steps still pauses and resumes the song.
    m_volumes.FindBars(m_worldHelper.m_world, "PauseMenu_P%d%s%d");
    // This enables or disables the whole second row, so it comes before the loop below, which
    // switches off single arrows at the ends of the volume range.
    ShowSecondMicRow(g_FE != nullptr && g_FE->GetMic(1) != nullptr);
    const int labels[2] = {kMic1Label, kMic2Label};
    char name[64];
    for (int mic = 0; mic < 2; ++mic)
    {
        std::snprintf(name, sizeof(name), "PauseMenu_P%dVolDesc", mic + 1);
        // The cast gives null for a node of another type, and the label is then skipped.
        if (auto* text = dynamic_cast<glScene::Text*>(glScene::WorldListFindComponent(worlds, name)))
            text->m_text = Language::GetString(labels[mic]);
        // Sets the arrows for the volume found on entry: at 0 only down is disabled, at 10 only
        // up.
        const int volume = Volumes().GetMicrophoneVolume(mic);
        if (volume == 0)
            ButtonAction(kButtonDisable, kMicControls[mic].down);
        else if (volume == kMaxVolume)
            ButtonAction(kButtonDisable, kMicControls[mic].up);
    }
    Play(kSoundPauseMenuEnter);
}

// Links the menu around the second microphone's row when it is absent: down from the first volume
// goes straight to retry, and up from retry goes straight back. The hidden row keeps its own
// links, which no other row then leads to.
void PauseMenu::ShowSecondMicRow(bool shown)
{
    // UpdateActive reads this each frame to keep the hidden row's arrows disabled.
    m_secondMicShown = shown;
    m_menu.SetButtonNavigation(kMic1Volume, kContinue, -1, shown ? kMic2Volume : kRetry, -1);
    m_menu.SetButtonNavigation(kRetry, shown ? kMic2Volume : kMic1Volume, -1, kQuit, -1);
    m_worldHelper.RunGlSceneScript(shown ? "TwoMicrophones" : "OneMicrophone");
    for (int item : {kMic2Up, kMic2Volume, kMic2Down})
    {
        if (shown)
            EnableItem(item);
        else
            DisableItem(item);
    }
}

void PauseMenu::OnActive()
{
    Audio::UnMuteMics();
    TrilloGenericMenuScreen::OnActive();
    // Set after the base class's own activation, so each pause opens on continue whatever was
    // selected last time.
    m_menu.SetSelectedItemNum(kContinue);
}

void PauseMenu::OnDeactive()
{
    TrilloGenericMenuScreen::OnDeactive();
    Play(kSoundPauseMenuExit);
    // The pause's loop goes with the menu, whichever way it is left.
    if (g_FE)
        g_FE->StopSound(kSoundPauseStereo);
}

void PauseMenu::OnExit() { TrilloGenericMenuScreen::OnExit(); }

// Besides the base update this checks the disc from time to time. In the later code state nothing
// runs without a world, the countdown included.
void PauseMenu::Update(float elapsed)
{
    if (CurrentEdition().laterCodeState && m_worldHelper.m_world == nullptr)
        return;
    TrilloGenericMenuScreen::Update(elapsed);
    if (m_discCheckCountdown < 0)
    {
        // The count runs from 30 down to -1 in 31 updates and the next one checks again, so a
        // check comes every 32 updates.
        m_discCheckCountdown = 30;
        ArbitraryDiscStatusCheck();
    }
    else
    {
        --m_discCheckCountdown;
    }
}

// Colour and blend mode are global drawing state, so they are saved here and put back after the
// menu is drawn.
void PauseMenu::Draw()
{
    const uint32_t colour = vantoGlGetColor();
    const int blendMode = vantoGetBlendmode();
    vantoGlColor(0xFFFFFFFF);
    vantoSetBlendmode(1);
    // The paused song's texts lie dimmed under the menu.
    textfit::CoverScreen();
    TrilloGenericMenuScreen::Draw();
    vantoSetBlendmode(blendMode);
    vantoGlColor(colour);
}

// Hides the menu even when there is no parent screen to resume.
void PauseMenu::ResumeSong()
{
    if (m_parent)
        m_parent->ResumeGame();
    Hide();
}

// Passes this menu as the callback's parameter, so it must still exist when the box is answered.
// Without a message box only the sound plays, and the quit or retry does not happen.
void PauseMenu::AskFirst(unsigned int question, void (*callback)(void*, int))
{
    Play(kSoundSelect);
    if (g_FE && g_FE->m_pMessageBox)
        g_FE->m_pMessageBox->Activate(Language::GetString(static_cast<int>(question)), kAnswerNo, kAnswerYes, callback,
                                      this, false);
}

// Handles one released button a frame, with back ahead of the others. The base class runs first,
// so the selection read below includes any change it made.
void PauseMenu::UpdateActive(float elapsed)
{
    TrilloGenericMenuScreen::UpdateActive(elapsed);
    vantoPad::Pad& pad = *vantoPad::PadManager::GetPad(0);
    const int selected = m_menu.GetSelectedItemNum();
    if (pad.IsReleased(vantoPad::Pad::kBack))
    {
        ResumeSong();
    }
    else if (pad.IsReleased(vantoPad::Pad::kGo))
    {
        pad.ClearPressedFlag(vantoPad::Pad::kGo);
        if (selected == kQuit)
        {
            const MainGameData& game = g_pDataStore->maingame;
            const GameInitData* match = g_pDataStore->matches.GetCurrentMatch();
            unsigned int question = match && match->m_gameMode == GameInitData::kTeamPlay ? kQuitTeamPlay : kQuitSong;
            // Tested last so that it outranks both other questions, team play included.
            if (game.m_pinAttempt)
                question = kQuitAwardAttempt;
            AskFirst(question, QuitMsgBoxCallback);
        }
        else if (selected == kRetry)
        {
            AskFirst(kRetrySong, RetryMsgBoxCallback);
        }
        else if (selected == kContinue)
        {
            Play(kSoundSelect);
            ResumeSong();
        }
        else if (pad.IsPointingAtTV())
        {
            // A click on an arrow acts on it.
            m_volumes.updateLeftArrows(selected);
            m_volumes.updateRightArrows(selected);
        }
    }
    else if (pad.IsReleased(vantoPad::Pad::kLeft))
    {
        m_volumes.updateLeftArrows(selected);
    }
    else if (pad.IsReleased(vantoPad::Pad::kRight))
    {
        m_volumes.updateRightArrows(selected);
    }
    else
    {
        // Reached only in frames where none of the four buttons was released, so a release and a
        // repeat never both change the volume in one frame.
        m_volumes.RepeatHeld(pad, selected, elapsed);
    }
    // Refreshes the arrows after any volume change above. The second row is disabled after it,
    // since the refresh could otherwise leave an absent microphone's arrows enabled.
    m_volumes.UpdateArrowStates();
    if (!m_secondMicShown)
    {
        DisableItem(kMic2Up);
        DisableItem(kMic2Down);
    }
}

// Ends the song on choice 1. The data store is put in order before the game screen is told to
// leave, and the flags that screen needs are set ahead of ExitBack.
void PauseMenu::QuitMsgBoxCallback(void* param, int choice)
{
    const bool laterCode = CurrentEdition().laterCodeState;
    if (choice != 1)
    {
        // The pause goes on after a refusal; in the later code state the microphones are unmuted
        // again.
        if (laterCode)
            Audio::UnMuteMics();
        return;
    }
    // The parameter is the menu that AskFirst handed over, so no other type may be passed here.
    PauseMenu* menu = static_cast<PauseMenu*>(param);
    GameScreen* game = menu->m_parent;
    if (game)
    {
        // Written before ExitBack is called below, so the exit starts with this transition time
        // and the early-exit mark in place.
        game->m_transitionOffTime = 1.0f;
        game->m_earlyExit = true;
    }
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->clearOutParticles();
    ClearBonusScenes();
    g_pDataStore->msg.m_requestFinishGame = true;
    MainGameData& data = g_pDataStore->maingame;
    // Only the earlier code state switches academy mode off here; in the later one the mode is
    // kept.
    if (!laterCode)
        data.m_academyMode = AcademyMode_Off;
    RestoreSongViewRenderSwitches(data);
    data.m_allowedToRenderTRBText = false;
    data.m_pinAttempt = false;
    DiskErrorRestoreSound();
    // The game screen gives the videos' pause back on every way out of a pause, this one included.
    menu->Hide();
    // Comes last, once the menu is hiding and the shared flags are reset.
    if (game)
        game->ExitBack();
}

// Restarts the song on choice 1. Unlike the quit path, it does not itself touch m_pinAttempt, the
// academy mode or the render switches, and it asks for no finish of the game.
void PauseMenu::RetryMsgBoxCallback(void* param, int choice)
{
    if (choice != 1)
    {
        if (CurrentEdition().laterCodeState)
            Audio::UnMuteMics();
        return;
    }
    PauseMenu* menu = static_cast<PauseMenu*>(param);
    menu->Hide();
    if (menu->m_parent)
        menu->m_parent->RestartGame();
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->clearOutParticles();
    ClearBonusScenes();
    g_pDataStore->maingame.m_allowedToRenderTRBText = false;
    ArbitraryDiscStatusCheck();
}

// Puts the song view's drawing flags back to their normal values, with the parts shown and the
// caret not centred, so that changes made during a song do not carry over to the next one.
void RestoreSongViewRenderSwitches(MainGameData& data)
{
    data.m_renderCaret = true;
    data.m_renderBackplates = true;
    data.m_renderBonusDock = true;
    data.m_renderFlairMeter = true;
    data.m_renderCaretInCentreOfBackplate = false;
}

// Stops the scenes by building each name and asking for it to stop, without checking which are
// playing. The names must match the asset paths letter for letter, so a scene added to the song
// view needs its name here as well.
void ClearBonusScenes()
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    if (fx == nullptr)
        return;
    char name[96];
    for (const char* tier : {"bronze", "silver", "gold"})
    {
        for (const char* form : {"get1", "get2", "show1", "show2"})
        {
            // The first tier and form give animesh/HUD/bpbronzeget1.ams; the two loops make twelve
            // names.
            std::snprintf(name, sizeof(name), "animesh/HUD/bp%s%s.ams", tier, form);
            fx->StopAnimesh(name);
        }
    }
    // This loop counts from 1 to 10 and the one for the holders from 0 to 9. Between them the 1P
    // pips are covered from 0 to 10.
    for (int k = 1; k <= 10; ++k)
    {
        std::snprintf(name, sizeof(name), "animesh/FlairRing/1P_Pips/1P_pips_%i.ams", k);
        fx->StopAnimesh(name);
        std::snprintf(name, sizeof(name), "animesh/FlairRing/2P_Pips/2P_pips_%i.ams", k);
        fx->StopAnimesh(name);
    }
    for (const char* plate : {"animesh/HUD/bp1_1.ams", "animesh/HUD/bp1_2.ams", "animesh/HUD/bp1_3.ams"})
        fx->StopAnimesh(plate);
    // The flair pips and fills of every microphone holder of a single-microphone duet.
    for (int holder = 1; holder <= 3; ++holder)
    {
        for (int k = 0; k < 10; ++k)
        {
            // Holder 1 uses the plain 1P folders, the others their own: holder 2 with k = 4 gives
            // animesh/FlairRing/SMD_2p_Pips/2P_pips_4.ams, with a small p in the folder and a
            // capital in the file name.
            if (holder == 1)
                std::snprintf(name, sizeof(name), "animesh/FlairRing/1P_Pips/1P_pips_%i.ams", k);
            else
                std::snprintf(name, sizeof(name), "animesh/FlairRing/SMD_%ip_Pips/%iP_pips_%i.ams", holder, holder, k);
            fx->StopAnimesh(name);
            if (holder == 1)
                std::snprintf(name, sizeof(name), "animesh/FlairRing/1P_Fills/1P_Fills_%i.ams", k);
            else
                std::snprintf(name, sizeof(name), "animesh/FlairRing/SMD_%ip_Fills/%iP_Fills_%i.ams", holder, holder,
                              k);
            fx->StopAnimesh(name);
        }
    }
    // These three plates are stopped only in the later code state.
    if (CurrentEdition().laterCodeState)
    {
        for (const char* plate : {"animesh/HUD/bp1_in.ams", "animesh/HUD/bp2_in.ams", "animesh/HUD/bp2_in2.ams"})
            fx->StopAnimesh(plate);
    }
}
}
