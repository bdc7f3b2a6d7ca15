#pragma once

#include "main/microphone/NewMic.h"

namespace Audio
{
// Wraps a microphone with its volume and a playback switch. The playback
// through the sound facade never starts in this game (the live monitor does
// the listening), so in practice this holds the volume the monitor reads.
class NewMicPlayback : public NewMic
{
public:
    NewMicPlayback(NewMic* mic, unsigned int micId);
    ~NewMicPlayback() override;

    void Update(float dt) override;
    unsigned long NumValues() const override;
    const float* GetValues() const override;
    void SetPlayback(bool playback) override;
    bool GetPlayback() const override;
    unsigned int GetSampleRate() const override;
    bool IsConnected() const override;
    void TryConnect() override;
    void SetVolume(float volume) override;
    float GetVolume() const override;

private:
    void StopPlayback();

    NewMic* m_pMic;
    unsigned int m_sampleRate;
    unsigned int m_micId;
    float m_volume;
    short m_playbackHandle;
    bool m_isPlayingBack;
    bool m_playback;
};
}
