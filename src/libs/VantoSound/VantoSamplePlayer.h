#pragma once

#include "host/audio/EngineTypes.h"
#include "libs/VantoSound/SoundPlayer.h"

namespace VantoSound
{
class VantoDSPEffect;

// Plays a sample's engine sound on an engine channel, fades it out and reports and moves its play position.
// Unlike the cue it can be cued again after UnCue.
class VantoSamplePlayer : public SoundPlayer
{
public:
    // Leaves the channel playing, but unhooks it from this player and gives the handle back, so neither the
    // channel's end nor the sound system's update reaches a player that is gone.
    ~VantoSamplePlayer() override;

    short Cue(SoundEvent* sample) override;
    void UnCue(short handle) override;
    // Steps a fade-out along the channel's own time.
    void Update(short handle) override;
    // Stops whatever it plays, then plays the sample's sound on a free channel.
    void Play(short handle) override;
    void Pause(short handle) override;
    void Restart(short handle) override;
    // SoundStopFade lowers the volume to silence over 500 ms of channel time, then stops.
    void Stop(short handle, SoundStopType type) override;
    short GetHandle() override { return m_handle; }
    SoundPlayer* GetSoundPlayer(short) override { return nullptr; }
    SoundState GetState(short handle) override;
    void SetVolume(short handle, float volume) override;
    float GetVolume(short handle) override;
    void ChangeState(PlaybackState* state) override;

    // Seconds into the sound; 0 without a channel.
    float GetHeadPosition();
    // Moves the channel there, or stops it when the time lies past the sound's end.
    void SetHeadPosition(float seconds);

    // Unlinks the attached effect chain from the channel and forgets it.
    void DetachEffect();
    VantoDSPEffect* GetFirstEffect() const { return m_FirstEffect; }

    // The end callback of every channel the player starts.
    static FMOD_RESULT StopCallback(FMOD::Channel* channel, FMOD_CHANNEL_CALLBACKTYPE type, void* data1, void* data2);

private:
    // The chain splices itself in and out of this player's channel.
    friend class VantoDSPEffect;

    SoundState CurrentState() const;
    bool Fading() const { return m_FadeEndTime > m_FadeStartTime; }

    SoundEvent* m_pParent = nullptr;
    FMOD::Sound* m_pSound = nullptr;
    FMOD::Channel* m_pChannel = nullptr;
    PlaybackState* m_pState = nullptr;
    short m_handle = -1;
    VantoDSPEffect* m_FirstEffect = nullptr; // not owned
    float m_FadeStartVolume = 0.0f;
    unsigned int m_FadeEndTime = 0;
    unsigned int m_FadeStartTime = 0;
};
}
