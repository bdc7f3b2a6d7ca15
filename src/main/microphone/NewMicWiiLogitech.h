#pragma once

#include "main/microphone/NewMic.h"

namespace Audio
{
class NewMicPlayback;

// A USB microphone read through the capture library: 48 kHz mono 16-bit,
// polled once a frame, re-probed every frame while it is missing. One that is
// there but will not open is tried again once a second, quietly.
class NewMicWiiLogitech : public NewMic
{
public:
    explicit NewMicWiiLogitech(int id);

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
    void ReadFromMic();
    void ShortToFloat();

    unsigned long m_capacity;
    unsigned long m_size;
    short* m_shorts;
    float* m_floats;
    NewMicPlayback* m_pPlayback;
    long m_handle;
    int m_id;
    // Seconds until the next open of a microphone that refused the last one.
    float m_openRetryWait;
    bool m_openFailed;
};
}
