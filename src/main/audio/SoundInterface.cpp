#include "main/audio/SoundInterface.h"

namespace Audio
{
short SoundInterface::StartMicPlayback(unsigned int, unsigned int, unsigned int) { return -1; }

void SoundInterface::StopMicPlayback(short, unsigned int, VantoSound::SoundStopType) {}

void SoundInterface::SetMicVolume(short, unsigned int, float) {}
}
