/*
 * Turns input on a microphone's control or arrow items into volume steps and keeps a bar of paired
 * sprites in line with the volume. An item is first mapped to its microphone, then the step goes
 * to the shared volume manager and one light is switched. FindBars sets the whole bar from the
 * stored volume; after that each step changes a single light, so the bar stays right only if
 * volume changes pass through here.
 */
#include "main/frontend/components/MicVolumeControls.h"

#include "libs/vantoGlScene/Sprite.h"
#include "libs/vantoGlScene/World.h"
#include "libs/vantoPad/Pad.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/TrilloGenericMenuScreen.h"
#include "main/microphone/MicrophoneVolumeManager.h"

#include <cstdio>

namespace Frontend
{
namespace
{
MicrophoneVolumeManager& Volumes() { return MicrophoneVolumeManager::Instance(); }

void Play(FrontEndSounds sound)
{
    if (g_FE)
        g_FE->PlaySound(sound);
}

void ShowSprite(glScene::Sprite* sprite, bool shown)
{
    if (sprite)
        sprite->m_visible = shown;
}

// The format must take the microphone number, the kind and the step in that order. A missing
// component, or one that is no sprite, yields null, which ShowSprite ignores.
glScene::Sprite* FindSprite(glScene::World* world, const char* format, int mic, const char* kind, int step)
{
    if (world == nullptr)
        return nullptr;
    char name[64];
    std::snprintf(name, sizeof(name), format, mic, kind, step);
    return dynamic_cast<glScene::Sprite*>(glScene::CmpListFindByName(world->m_components, name));
}
}

MicVolumeControls::MicVolumeControls(TrilloGenericMenuScreen& screen, const Control (&controls)[2],
                                     FrontEndSounds arrowItemSound)
    : m_screen(screen), m_controls{controls[0], controls[1]}, m_arrowItemSound(arrowItemSound)
{
}

void MicVolumeControls::FindBars(glScene::World* world, const char* format)
{
    for (int mic = 0; mic < 2; ++mic)
    {
        const int volume = Volumes().GetMicrophoneVolume(mic);
        for (int step = 0; step < kSteps; ++step)
        {
            m_microphoneBarBase[mic][step] = FindSprite(world, format, mic + 1, "Base", step + 1);
            m_microphoneBarBlip[mic][step] = FindSprite(world, format, mic + 1, "Blip", step + 1);
            // Volume 3 shows the Blip sprites of steps 0 to 2 and the Base sprites of steps 3 to
            // 9, one of the pair per step.
            ShowSprite(m_microphoneBarBlip[mic][step], step < volume);
            ShowSprite(m_microphoneBarBase[mic][step], step >= volume);
        }
    }
}

int MicVolumeControls::MicOf(int item) const
{
    for (int mic = 0; mic < 2; ++mic)
    {
        const Control& c = m_controls[mic];
        if (item == c.volume || item == c.down || item == c.up)
            return mic;
    }
    return -1;
}

// Both orders address the same light. Going up from 4, light 4 is lit before the volume becomes 5;
// going down from 5, the volume becomes 4 first and then light 4 goes dark.
void MicVolumeControls::StepVolume(int mic, bool up)
{
    // The lit steps change on the side of the move where the step is: after a decrease, before an increase.
    if (up)
    {
        setNewVolumeMicrophone(mic, 1);
        Volumes().IncreaseVolume(mic);
    }
    else
    {
        Volumes().DecreaseVolume(mic);
        setNewVolumeMicrophone(mic, 0);
    }
}

void MicVolumeControls::updateLeftArrows(int item) { StepFrom(item, false); }

void MicVolumeControls::updateRightArrows(int item) { StepFrom(item, true); }

void MicVolumeControls::StepFrom(int item, bool up)
{
    const int mic = MicOf(item);
    if (mic < 0)
        return;
    const Control& c = m_controls[mic];
    const int arrow = up ? c.up : c.down;
    // Focus on an arrow steps directly. Focus on the control acts for its arrow, so the arrow also
    // receives a click through the screen; both arrow ids must therefore be items of the screen's
    // menu.
    if (item == arrow)
    {
        Play(m_arrowItemSound);
        StepVolume(mic, up);
    }
    else if (item == c.volume && m_screen.m_menu.GetMenuItem(arrow)->IsEnabled())
    {
        Play(up ? kSoundArrowUp : kSoundArrowDown);
        m_screen.ButtonAction(TrilloGenericMenuScreen::kButtonClick, arrow);
        StepVolume(mic, up);
    }
    else if (item == c.volume)
    {
        Play(kSoundDisabledArrowOrButton);
    }
}

void MicVolumeControls::RepeatHeld(vantoPad::Pad& pad, int item, float elapsed)
{
    if (pad.IsHeld(vantoPad::Pad::kLeft))
    {
        if (m_LeftArrowHeldTime > kHeldStep)
        {
            m_LeftArrowHeldTime = 0.0f;
            updateLeftArrows(item);
        }
        else
        {
            m_LeftArrowHeldTime += elapsed;
        }
    }
    else if (pad.IsHeld(vantoPad::Pad::kRight))
    {
        if (m_RightArrowHeldTime >= kHeldStep)
        {
            m_RightArrowHeldTime = 0.0f;
            updateRightArrows(item);
        }
        else
        {
            m_RightArrowHeldTime += elapsed;
        }
    }
}

// Volume 0 disables the down arrow and volume 10 the up arrow; StepFrom reads this state to choose
// between a step and the refusal sound.
void MicVolumeControls::UpdateArrowStates()
{
    for (int mic = 0; mic < 2; ++mic)
    {
        const int volume = Volumes().GetMicrophoneVolume(mic);
        const Control& c = m_controls[mic];
        if (volume < 1)
            m_screen.DisableItem(c.down);
        else
            m_screen.EnableItem(c.down);
        if (volume > kSteps - 1)
            m_screen.DisableItem(c.up);
        else
            m_screen.EnableItem(c.up);
    }
}

void MicVolumeControls::setNewVolumeMicrophone(int mic, int direction)
{
    const int volume = Volumes().GetMicrophoneVolume(mic);
    // Lights exist for 0 to 9, so at full volume an increase has no light left to switch.
    if (volume < 0 || volume >= kSteps)
        return;
    const bool lit = direction == 1;
    ShowSprite(m_microphoneBarBase[mic][volume], !lit);
    ShowSprite(m_microphoneBarBlip[mic][volume], lit);
}
}
