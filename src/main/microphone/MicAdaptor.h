#pragma once

#include "main/audio/AudioSource.h"

namespace Audio
{
class NewMic;

// The leaf of a sample chain: the microphone's samples of this frame, which
// the microphone factory has already read.
class MicAdaptor : public AudioSource
{
public:
    explicit MicAdaptor(NewMic* mic);

    void Update(float dt) override;
    unsigned long NumValues() const override;
    const float* GetValues() const override;

private:
    NewMic* m_mic;
};
}
