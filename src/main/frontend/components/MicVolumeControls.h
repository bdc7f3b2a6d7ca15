#pragma once

#include "main/frontend/FrontEndSounds.h"

namespace glScene
{
class Sprite;
class World;
}

namespace vantoPad
{
class Pad;
}

namespace Frontend
{
class TrilloGenericMenuScreen;

// The volume controls of both microphones on a menu page: per microphone a control item between a down arrow and an
// up arrow, and a bar of ten lights. Steps go through the volume manager, which writes the saved volumes at once, so
// the microphones and their live monitors follow from the next frame.
class MicVolumeControls
{
public:
    static const int kSteps = 10;
    // A held direction steps again this often.
    static constexpr float kHeldStep = 0.15f;

    struct Control
    {
        int volume, down, up;
    };

    // A click on an arrow item itself plays `arrowItemSound` (none with kFrontEndSoundInvalid).
    MicVolumeControls(TrilloGenericMenuScreen& screen, const Control (&controls)[2], FrontEndSounds arrowItemSound);

    // Looks the lights up in the page's world, named by `format` from the microphone (1, 2), "Base" or "Blip" and the
    // step (1 to 10), and lights those below each microphone's volume. A world without them still steps.
    void FindBars(glScene::World* world, const char* format);
    // The microphone an item belongs to (control or arrow), or -1.
    int MicOf(int item) const;
    // The step down, or up, that `item` asks for: one on an arrow; on a control one when its arrow is enabled, else
    // the refusal sound. Any other item does nothing.
    void updateLeftArrows(int item);
    void updateRightArrows(int item);
    // Left held steps down once its held time is past 0.15 s, Right held steps up once it reaches it.
    void RepeatHeld(vantoPad::Pad& pad, int item, float elapsed);
    // Each arrow is enabled unless its microphone is at that end.
    void UpdateArrowStates();
    // The one light a step changes: after a decrease (direction 0) or before an increase (1).
    void setNewVolumeMicrophone(int mic, int direction);

    glScene::Sprite* m_microphoneBarBase[2][kSteps] = {};
    glScene::Sprite* m_microphoneBarBlip[2][kSteps] = {};
    float m_LeftArrowHeldTime = 0.0f;
    float m_RightArrowHeldTime = 0.0f;

private:
    void StepFrom(int item, bool up);
    void StepVolume(int mic, bool up);

    TrilloGenericMenuScreen& m_screen;
    Control m_controls[2];
    FrontEndSounds m_arrowItemSound;
};
}
