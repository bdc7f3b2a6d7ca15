#pragma once

#include "FrameFedMic.h"
#include "main/microphone/NewMic.h"

// Two silent microphones for song logics under test; microphones and their factories are never deleted.
class SilentMics : public Audio::NewMicFactory
{
public:
    void Update(float) override {}
    unsigned int GetNum() const override { return 2; }
    Audio::NewMic* GetMic(unsigned int id) const override
    {
        static pitchscan::FrameFedMic* const s_mics[2] = {new pitchscan::FrameFedMic(), new pitchscan::FrameFedMic()};
        return s_mics[id < 2 ? id : 0];
    }
};
