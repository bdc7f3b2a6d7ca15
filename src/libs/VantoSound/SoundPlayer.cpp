/*
 * Suspends through the ordinary pause, then replaces the resulting state.
 */
#include "libs/VantoSound/SoundPlayer.h"

#include "libs/VantoSound/PlaybackState.h"

namespace VantoSound
{
void SoundPlayer::Suspend(short handle)
{
    Pause(handle);
    ChangeState(&VantoSoundEventSuspended::Instance());
}
}
