/*
 * Plays one sample on an engine channel and keeps handle, playback state and effect chain in line
 * with it. Cue obtains the handle and state, Play starts a channel and splices the effects in, and
 * UnCue gives the handle back. Stopping takes two passes: Stop asks the engine to end the channel,
 * and the engine's end callback calls Stop again to clear up and change state. A sample that runs
 * out by itself takes just the second pass. Fades advance only while Update is being called.
 */
#include "libs/VantoSound/VantoSamplePlayer.h"

#include "base/vantoAssert.h"
#include "host/audio/EngineCalls.h"
#include "libs/VantoSound/PlaybackState.h"
#include "libs/VantoSound/SoundEvent.h"
#include "libs/VantoSound/VantoDSPEffect.h"
#include "libs/VantoSound/VantoSoundAllocator.h"
#include "libs/VantoSound/VantoSoundErrors.h"
#include "libs/VantoSound/VantoSoundSystem.h"

namespace VantoSound
{
namespace
{
constexpr unsigned int kFadeOutMs = 500;
}

// The channel may outlive the player. With its user data cleared, a later end callback finds no
// player and does nothing, and the effects no longer point back here.
VantoSamplePlayer::~VantoSamplePlayer()
{
    if (m_FirstEffect)
        m_FirstEffect->ForgetSource();
    if (m_pChannel)
        m_pChannel->setUserData(nullptr);
    if (m_handle != -1)
        VantoSoundAllocator::Instance().UnAllocate(m_handle, this);
}

// Invalid until the first Cue, so Pause, Restart and Stop do nothing before then.
SoundState VantoSamplePlayer::CurrentState() const { return m_pState ? m_pState->GetState() : SoundStateInvalid; }

// Static because the engine calls it with the channel alone; the player is found through the
// channel's user data. Other callback types are ignored.
FMOD_RESULT VantoSamplePlayer::StopCallback(FMOD::Channel* channel, FMOD_CHANNEL_CALLBACKTYPE type, void*, void*)
{
    if (type != FMOD_CHANNEL_CALLBACKTYPE_END)
        return FMOD_OK;
    void* data = nullptr;
    FMOD_RESULT result = channel->getUserData(&data);
    if (result != FMOD_OK)
        return result;
    if (auto* player = static_cast<VantoSamplePlayer*>(data))
        player->Stop(player->m_handle, SoundStopImmediate);
    return FMOD_OK;
}

short VantoSamplePlayer::Cue(SoundEvent* sample)
{
    m_pParent = sample;
    m_pSound = nullptr;
    m_pChannel = nullptr;
    // The handle is allocated once and kept through later cues, until UnCue resets it to -1.
    if (m_handle == -1)
        m_handle = VantoSoundAllocator::Instance().Allocate(this);
    if (!m_pState)
        m_pState = &VantoSoundEventCued::Instance();
    m_pState->Cue(this);
    return m_handle;
}

void VantoSamplePlayer::UnCue(short handle)
{
    VANTO_ASSERT_MSG(handle == m_handle, "handle == m_handle");
    if (m_handle != -1)
        VantoSoundAllocator::Instance().UnAllocate(m_handle, this);
    m_handle = -1;
    m_pSound = nullptr;
    m_pChannel = nullptr;
    // The state object is kept, so a later Cue moves on from it instead of installing a new one.
    if (m_pState)
        m_pState->UnCue(this);
}

void VantoSamplePlayer::Play(short handle)
{
    VANTO_ASSERT_MSG(handle == m_handle, "handle == m_handle");
    // The cast requires that the cued event is a sample, whose GetEvent answers an engine sound
    // and not an engine event.
    m_pSound = m_pParent ? static_cast<FMOD::Sound*>(m_pParent->GetEvent()) : nullptr;
    Stop(handle, SoundStopImmediate);
    if (!m_pSound)
        return;
    FMOD::System* system = VantoSoundSystem::Instance().GetSystem();
    FMOD::Channel* channel = nullptr;
    VANTO_SOUND_CHECK(FMOD_System_PlaySound(system, -1, m_pSound, 0, &channel));
    m_pChannel = channel;
    if (m_pChannel)
    {
        // Each play gets a new channel, so a chain attached while the player was idle is spliced
        // in here.
        if (m_FirstEffect)
            m_FirstEffect->LinkToSource(this);
        // The user data goes in before the callback is set, so that the callback can find its
        // player.
        m_pChannel->setUserData(this);
        // Every play starts at full volume; a level set on an earlier channel does not carry over.
        VANTO_SOUND_CHECK(m_pChannel->setVolume(1.0f));
        VANTO_SOUND_CHECK(m_pChannel->setCallback(&VantoSamplePlayer::StopCallback));
    }
    m_FadeStartTime = 0;
    m_FadeEndTime = 0;
    if (m_pState)
        m_pState->Play(this);
}

void VantoSamplePlayer::Pause(short handle)
{
    VANTO_ASSERT_MSG(handle == m_handle, "handle == m_handle");
    // Only a playing sound can be paused, so a suspended one does not turn into a paused one.
    if (!m_pChannel || CurrentState() != SoundStatePlaying)
        return;
    VANTO_SOUND_CHECK(m_pChannel->setPaused(true));
    m_pState->Pause(this);
}

void VantoSamplePlayer::Restart(short handle)
{
    VANTO_ASSERT_MSG(handle == m_handle, "handle == m_handle");
    SoundState state = CurrentState();
    if (!m_pChannel || (state != SoundStatePaused && state != SoundStateSuspended))
        return;
    VANTO_SOUND_CHECK(m_pChannel->setPaused(false));
    m_pState->Restart(this);
}

// A fade only records its start and end here and leaves the state active; Update does the rest. An
// immediate stop of a playing channel unlinks the effects and stops it, and the tail of the method
// runs when the end callback calls in again. By then isPlaying answers false, which is what ends
// the recursion.
void VantoSamplePlayer::Stop(short handle, SoundStopType type)
{
    VANTO_ASSERT_MSG(handle == m_handle, "handle == m_handle");
    if (!m_pChannel || !IsActiveSoundState(CurrentState()))
        return;
    if (type == SoundStopFade)
    {
        m_pChannel->getVolume(&m_FadeStartVolume);
        // Fade times are positions in the sample and not clock times, so a fade stands still while
        // the channel is paused.
        m_pChannel->getPosition(&m_FadeStartTime, FMOD::kTimeUnitMs);
        m_FadeEndTime = m_FadeStartTime + kFadeOutMs;
        return;
    }
    bool playing = false;
    m_pChannel->isPlaying(&playing);
    if (playing)
    {
        if (m_FirstEffect)
            m_FirstEffect->UnLinkChain();
        // The channel's end callback comes back here once it has stopped.
        VANTO_SOUND_CHECK(m_pChannel->stop());
        return;
    }
    m_pChannel = nullptr;
    // When the sample ran out by itself the chain is still spliced in; it is only forgotten here.
    // Either way the player has no effects afterwards, and they must be attached again for the
    // next play.
    if (m_FirstEffect)
        m_FirstEffect->ForgetSource();
    m_FirstEffect = nullptr;
    m_pState->Stop(this);
}

void VantoSamplePlayer::Update(short handle)
{
    VANTO_ASSERT_MSG(handle == m_handle, "handle == m_handle");
    if (!m_pSound || !m_pChannel || !IsActiveSoundState(CurrentState()) || !Fading())
        return;
    unsigned int position = 0;
    VANTO_SOUND_CHECK(m_pChannel->getPosition(&position, FMOD::kTimeUnitMs));
    // The volume falls in a straight line. A fade begun at 2000 ms with volume 0.8 ends at 2500
    // ms; at 2250 ms the share is 0.5 and the volume 0.4.
    if (position < m_FadeEndTime)
    {
        float share =
            static_cast<float>(m_FadeEndTime - position) / static_cast<float>(m_FadeEndTime - m_FadeStartTime);
        m_pChannel->setVolume(share * m_FadeStartVolume);
    }
    else
        Stop(handle, SoundStopImmediate);
}

SoundState VantoSamplePlayer::GetState(short handle)
{
    VANTO_ASSERT_MSG(m_pState, "m_pState");
    VANTO_ASSERT_MSG(handle == m_handle, "handle == m_handle");
    return CurrentState();
}

void VantoSamplePlayer::SetVolume(short handle, float volume)
{
    VANTO_ASSERT_MSG(handle == m_handle, "handle == m_handle");
    VANTO_ASSERT_MSG((volume >= 0.0f) && (volume <= 1.0f), "( vol >= 0.0f ) && ( vol <= 1.0f )");
    // Without a channel the value is dropped. During a fade the next Update overwrites it.
    if (m_pChannel)
        VANTO_SOUND_CHECK(m_pChannel->setVolume(volume));
}

// Answers 0 when there is no channel, which cannot be told apart from a silent one.
float VantoSamplePlayer::GetVolume(short)
{
    float volume = 0.0f;
    if (m_pChannel)
        VANTO_SOUND_CHECK(m_pChannel->getVolume(&volume));
    return volume;
}

void VantoSamplePlayer::ChangeState(PlaybackState* state)
{
    VANTO_ASSERT_MSG(state, "pState");
    m_pState = state;
}

// Takes the whole chain out of the signal path while the sound plays on. The effects stay joined
// to each other and can be attached again.
void VantoSamplePlayer::DetachEffect()
{
    if (!m_FirstEffect)
        return;
    m_FirstEffect->UnLinkChain();
    m_FirstEffect = nullptr;
}

float VantoSamplePlayer::GetHeadPosition()
{
    if (!m_pChannel)
        return 0.0f;
    unsigned int position = 0;
    VANTO_SOUND_CHECK(m_pChannel->getPosition(&position, FMOD::kTimeUnitMs));
    // Dividing by a double keeps the fraction: 1500 ms gives 1.5 seconds.
    return static_cast<float>(position / 1000.0);
}

void VantoSamplePlayer::SetHeadPosition(float seconds)
{
    // Refused during a fade, because the fade's end is a position and a jump would shorten or
    // lengthen it.
    if (!m_pChannel || Fading())
        return;
    bool playing = false;
    m_pChannel->isPlaying(&playing);
    if (!playing)
        return;
    unsigned int length = 0;
    VANTO_SOUND_CHECK(m_pSound->getLength(&length, FMOD::kTimeUnitMs));
    // A time before the start (or no number at all) is the start; the check comes before the conversion, which
    // cannot hold a negative or too large a value.
    const float target = seconds * 1000.0f >= 0.0f ? seconds * 1000.0f : 0.0f;
    // A target at or past the end stops the sound: 3 seconds into a 3000 ms sample is already too
    // far. The end callback then clears up as for any other stop.
    if (target < static_cast<float>(length))
        VANTO_SOUND_CHECK(m_pChannel->setPosition(static_cast<unsigned int>(target), FMOD::kTimeUnitMs));
    else
        VANTO_SOUND_CHECK(m_pChannel->stop());
}
}
