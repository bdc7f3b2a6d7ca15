#pragma once

#include "libs/Platform/StaticSingleton.h"
#include "libs/VantoSound/SoundTypes.h"

namespace Audio
{
// The game's sound facade: the microphone playback entry points, which play
// nothing here (the live monitor does the listening), and the mean update rate.
class SoundInterface : public StaticSingleton<SoundInterface>
{
public:
    // Always -1: no microphone playback is started through the facade.
    short StartMicPlayback(unsigned int sampleRate, unsigned int channels, unsigned int micId);
    void StopMicPlayback(short handle, unsigned int micId, VantoSound::SoundStopType stopType);
    void SetMicVolume(short handle, unsigned int micId, float volume);

    unsigned int m_frameRate = 0; // mean update rate, 0 until sound updates
};
}
