/*
 * Turns each playback request into a change of state: the event picks the shared instance of the
 * state that belongs to the request and hands it to the player. The state it comes from is not
 * looked at here.
 */
#include "libs/VantoSound/PlaybackState.h"

#include "base/vantoAssert.h"
#include "libs/VantoSound/SoundPlayer.h"

namespace VantoSound
{
void PlaybackState::ChangeState(SoundPlayer* player, PlaybackState* state)
{
    VANTO_ASSERT_MSG(player, "pPlayer");
    VANTO_ASSERT_MSG(state, "pState");
    // The switch itself is the player's work.
    player->ChangeState(state);
}

void VantoSoundPlaybackEvent::Cue(SoundPlayer* player) { ChangeState(player, &VantoSoundEventCued::Instance()); }
void VantoSoundPlaybackEvent::Play(SoundPlayer* player) { ChangeState(player, &VantoSoundEventPlaying::Instance()); }
void VantoSoundPlaybackEvent::Pause(SoundPlayer* player) { ChangeState(player, &VantoSoundEventPaused::Instance()); }
// Leads to the same state object as Play.
void VantoSoundPlaybackEvent::Restart(SoundPlayer* player) { ChangeState(player, &VantoSoundEventPlaying::Instance()); }
void VantoSoundPlaybackEvent::Stop(SoundPlayer* player) { ChangeState(player, &VantoSoundEventStopped::Instance()); }
void VantoSoundPlaybackEvent::UnCue(SoundPlayer* player) { ChangeState(player, &VantoSoundEventUnCued::Instance()); }
void VantoSoundPlaybackEvent::Suspend(SoundPlayer* player)
{
    ChangeState(player, &VantoSoundEventSuspended::Instance());
}
}
