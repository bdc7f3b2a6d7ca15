#pragma once

#include "main/frontend/components/MicVolumeControls.h"
#include "main/frontend/screens/TrilloGenericMenuScreen.h"

namespace Frontend
{
// The volume of each microphone, 0 to 10, as a bar of ten lights between two arrows. Both microphones are heard
// through the live monitor while the page is up, so a step is heard at once. Confirm keeps and saves the volumes;
// Back, B and One put back those the page found.
class MicrophoneVolume : public TrilloGenericMenuScreen
{
public:
    enum Item
    {
        kMic1Down,
        kMic1Volume,
        kMic1Up,
        kMic2Down,
        kMic2Volume,
        kMic2Up,
        kConfirm,
        kBack,
        kNumItems
    };

    MicrophoneVolume();

    void UpdateInput() override;
    void UpdateActive(float elapsed) override;
    void OnEnter() override;
    void OnExit() override;
    void OnDeactive() override;

    MicVolumeControls m_volumes;

private:
    void LeaveRestoring(const char* screen);
};
}
