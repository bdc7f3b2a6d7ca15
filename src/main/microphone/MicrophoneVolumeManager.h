#pragma once

#include "base/StaticSingleton.h"

// The two saved microphone volume steps (0..10) for the screens that change
// them, with a restore point so a screen can throw its changes away. Every
// change is written to the save properties at once, so the microphones follow
// it from the next frame.
//
// The one instance is Instance(), built on first use after the save manager
// exists; it reads the saved steps only then.
class MicrophoneVolumeManager : public StaticSingleton<MicrophoneVolumeManager>
{
public:
    MicrophoneVolumeManager();

    void SetRestorePoint();
    void SaveSetting();
    void CancelSetting();
    int GetMicrophoneVolume(int micIndex) const;
    void IncreaseVolume(int micIndex);
    void DecreaseVolume(int micIndex);

private:
    int m_Volume[2];
    int m_LastVolume[2];
};
