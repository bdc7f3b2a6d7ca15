/*
 * Lets the player set two microphone volumes while hearing the result. OnEnter marks the volumes
 * to return to, opens the live monitor and finds the light bars in the new world. UpdateInput
 * hands steps to m_volumes, and UpdateActive refreshes the arrows. A visit ends through Confirm,
 * which saves, or through LeaveRestoring, which puts the marked volumes back. OnExit closes the
 * monitor that OnEnter opened, so the two have to stay paired.
 */
#include "main/frontend/screens/menus/options/MicrophoneVolume.h"

#include "base/Edition.h"
#include "libs/vantoPad/Pad.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/frontend/screens/menus/options/ValueControlPage.h"
#include "main/microphone/MicrophoneVolumeManager.h"
#include "main/savegame/MemCard.h"
#include "main/utils/Language.h"

#include <cstdio>

namespace Frontend
{
namespace
{
// One row per microphone. m_volumes and the constructor's arrow links both read this table, so the
// two agree on which arrows step which volume.
const MicVolumeControls::Control kControls[2] = {
    {MicrophoneVolume::kMic1Volume, MicrophoneVolume::kMic1Down, MicrophoneVolume::kMic1Up},
    {MicrophoneVolume::kMic2Volume, MicrophoneVolume::kMic2Down, MicrophoneVolume::kMic2Up}};
const int kMicLabels[2] = {static_cast<int>(0xe1ff8769), static_cast<int>(0xd0179df4)};
const int kTitle = static_cast<int>(0xaf192e19);
const int kConfirmPrompt = 0x553ff494;
const int kCancelPrompt = static_cast<int>(0xdaf9c519);

MicrophoneVolumeManager& Volumes() { return MicrophoneVolumeManager::Instance(); }

// The release program asks for the first microphone on this page.
bool ChecksForMicrophone() { return CurrentEdition().laterCodeState; }
}

MicrophoneVolume::MicrophoneVolume()
    : TrilloGenericMenuScreen("MicVolume", "scripts/MicVolume.lua"), m_volumes(*this, kControls, kFrontEndSoundInvalid)
{
    static const PageButton kButtons[kNumItems] = {{"Left_Arrow_Player1", "P1_Vol_LeftArrow"},
                                                   {"VolumeSelect_Player1", nullptr},
                                                   {"Right_Arrow_Player1", "P1_Vol_RightArrow"},
                                                   {"Left_Arrow_Player2", "P2_Vol_LeftArrow"},
                                                   {"VolumeSelect_Player2", nullptr},
                                                   {"Right_Arrow_Player2", "P2_Vol_RightArrow"},
                                                   {"Confirm", "Confirm_Button"},
                                                   {"Back", "Cancel_Button"}};
    AddPageButtons(m_menu, kButtons, kNumItems);
    for (const MicVolumeControls::Control& control : kControls)
    {
        m_menu.GetMenuItem(control.down)->SetArrowButton(control.volume);
        m_menu.GetMenuItem(control.up)->SetArrowButton(control.volume);
        m_menu.GetMenuItem(control.volume)->SetControlerBetweenArrowButton(control.volume);
    }
    // Up and down run in a ring: microphone 1, microphone 2, Confirm and round again. Back stands
    // beside Confirm and shares its neighbours above and below.
    m_menu.SetButtonNavigation(kMic1Volume, kConfirm, -1, kMic2Volume, -1);
    m_menu.SetButtonNavigation(kMic2Volume, kMic1Volume, -1, kConfirm, -1);
    m_menu.SetButtonNavigation(kConfirm, kMic2Volume, -1, kMic1Volume, kBack);
    m_menu.SetButtonNavigation(kBack, kMic2Volume, kConfirm, kMic1Volume, -1);
    char node[48];
    char layer[48];
    for (int mic = 1; mic <= 2; ++mic)
    {
        for (int step = 1; step <= MicVolumeControls::kSteps; ++step)
        {
            // For microphone 1 and step 3 the layer is P1_Vol_Blip_3, and both MicVolume_P1Base3
            // and MicVolume_P1Blip3 follow it, so the two pictures of a light move together.
            std::snprintf(layer, sizeof(layer), "P%d_Vol_Blip_%d", mic, step);
            for (const char* kind : {"Base", "Blip"})
            {
                std::snprintf(node, sizeof(node), "MicVolume_P%d%s%d", mic, kind, step);
                linkImageNodeToAnimeshLayer(node, layer);
            }
        }
        std::snprintf(node, sizeof(node), "Mic_P%d", mic);
        std::snprintf(layer, sizeof(layer), "P%d_Vol_NumText", mic);
        linkTextNodeToAnimeshLayer(node, layer);
    }
}

void MicrophoneVolume::OnEnter()
{
    TrilloGenericMenuScreen::OnEnter();
    // The mark has to be set before the first step can change a volume, since LeaveRestoring
    // returns to it.
    Volumes().SetRestorePoint();
    Audio::InitMicPlayback2(2);
    Audio::UnMuteMics();
    glScene::World* world = m_worldHelper.m_world;
    m_menu.m_world = world;
    m_menu.OnEnter(true);
    g_FE->SetDrawBackground(true);
    g_FE->PlaySound(kSoundOptionsBlueBoxAppear);
    SetSceneText(FindSceneText(world, "Mic_P1"), Language::GetString(kMicLabels[0]));
    SetSceneText(FindSceneText(world, "Mic_P2"), Language::GetString(kMicLabels[1]));
    // The pattern must give the same node names the constructor linked: microphone, then Base or
    // Blip, then step.
    m_volumes.FindBars(world, "MicVolume_P%d%s%d");
    // The counters are members and keep their values between visits; time left from an earlier
    // hold would count towards the first repeat of this one.
    m_volumes.m_LeftArrowHeldTime = 0.0f;
    m_volumes.m_RightArrowHeldTime = 0.0f;
    FrontendData& fe = FEData();
    fe.m_tlm_title = Language::GetString(kTitle);
    fe.m_tlm_button[0] = Language::GetString(kConfirmPrompt);
    fe.m_tlm_button[1] = Language::GetString(kCancelPrompt);
    // Starting on Back means that an A pressed too early leaves with the volumes unchanged.
    m_menu.SetSelectedItemNum(kBack);
    // The next update turns off the arrows at an end.
    for (int arrow : {kMic1Down, kMic2Down, kMic1Up, kMic2Up})
        m_menu.EnableItem(arrow);
    if (ChecksForMicrophone())
        g_FE->EnableMicRemovedScreen(true);
}

void MicrophoneVolume::OnDeactive()
{
    g_FE->PlaySound(kSoundOptionsBlueBoxVanish);
    TrilloGenericMenuScreen::OnDeactive();
}

void MicrophoneVolume::OnExit()
{
    TrilloGenericMenuScreen::OnExit();
    // Taken down in the reverse order of OnEnter: the microphones are muted before their playback
    // is shut down.
    Audio::MuteMics();
    Audio::ShutdownMicPlayback2();
    m_menu.OnExit();
    g_FE->SetDrawBackground(true);
    if (ChecksForMicrophone())
        g_FE->EnableMicRemovedScreen(false);
}

void MicrophoneVolume::UpdateActive(float elapsed)
{
    TrilloGenericMenuScreen::UpdateActive(elapsed);
    // Refreshed on each active update, not where a step is made, so single steps, held repeats and
    // the reset in OnEnter need no refresh of their own.
    m_volumes.UpdateArrowStates();
}

// Puts back the volumes of the restore point before the transition and saves nothing. The caller
// plays the sound, if there is one.
void MicrophoneVolume::LeaveRestoring(const char* screen)
{
    Volumes().CancelSetting();
    TransitionTo(screen, true);
}

void MicrophoneVolume::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    using P = vantoPad::Pad;
    const int selected = m_menu.GetSelectedItemNum();
    if (pad->IsReleased(P::kGo))
    {
        if (selected == kConfirm)
        {
            g_FE->PlaySound(kSoundSelect);
            // The setting is stored before the auto-save so that the save holds the new volumes.
            Volumes().SaveSetting();
            AutoSave::Save();
            TransitionTo("OptionsMenu", true);
        }
        else if (selected == kBack)
        {
            g_FE->PlaySound(kSoundGoBack);
            LeaveRestoring("OptionsMenu");
        }
        else if (selected != kMic1Volume && selected != kMic2Volume)
        {
            // A on an arrow steps its way; on a volume control it changes nothing (it used to step both ways).
            m_volumes.updateLeftArrows(selected);
            m_volumes.updateRightArrows(selected);
        }
    }
    else if (pad->IsReleased(P::kBack))
    {
        LeaveRestoring("OptionsMenu");
    }
    else if (pad->IsPressed(P::kOne))
    {
        LeaveRestoring("TitleScreen");
    }
    else if (pad->IsReleased(P::kLeft))
    {
        m_volumes.updateLeftArrows(selected);
    }
    else if (pad->IsReleased(P::kRight))
    {
        m_volumes.updateRightArrows(selected);
    }
    else
    {
        // Reached only when none of the buttons above had its event in this update, so a release
        // and a held repeat never step together.
        m_volumes.RepeatHeld(*pad, selected, GetPrevFrameTime());
    }
    // Checked outside the chain, so the time also clears on the update that handles the release
    // and the next hold starts from zero.
    if (!pad->IsHeld(P::kLeft))
        m_volumes.m_LeftArrowHeldTime = 0.0f;
    if (!pad->IsHeld(P::kRight))
        m_volumes.m_RightArrowHeldTime = 0.0f;
}
}
