/*
 * Forwards samples and connection calls to the wrapped microphone, and keeps volume and playback
 * state of its own. m_playbackHandle is -1 while no playback runs; SetPlayback asks the sound
 * interface for one and StopPlayback gives it up. GetPlayback reports m_playback, while
 * m_isPlayingBack tells the destructor whether something must be stopped.
 */
#include "main/microphone/NewMicPlayback.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "main/audio/SoundInterface.h"

namespace Audio
{
// GetSampleRate answers 44100 until SetPlayback copies the wrapped microphone's own rate.
NewMicPlayback::NewMicPlayback(NewMic* mic, unsigned int micId)
    : m_pMic(mic), m_sampleRate(44100), m_micId(micId), m_volume(0.0f), m_playbackHandle(-1), m_isPlayingBack(false),
      m_playback(false)
{
    VANTO_ASSERT(m_pMic);
}

NewMicPlayback::~NewMicPlayback()
{
    if (m_isPlayingBack)
    {
        VANTO_ASSERT(m_pMic->GetPlayback());
        StopPlayback();
    }
}

void NewMicPlayback::StopPlayback()
{
    SoundInterface::Instance().StopMicPlayback(m_playbackHandle, m_micId, VantoSound::SoundStopImmediate);
    m_playbackHandle = -1;
    m_isPlayingBack = false;
}

void NewMicPlayback::Update(float)
{
    // Volume keys act only on a running facade playback, and the facade starts
    // none, so there is nothing to do per frame.
}

unsigned long NewMicPlayback::NumValues() const { return m_pMic->NumValues(); }

const float* NewMicPlayback::GetValues() const { return m_pMic->GetValues(); }

void NewMicPlayback::SetPlayback(bool playback)
{
    // Recorded before the start is attempted, and taken back below if no handle comes back.
    m_playback = playback;
    if (!playback)
    {
        if (m_playbackHandle != -1)
            StopPlayback();
        return;
    }
    // A second request while playing keeps the running handle instead of starting another.
    if (m_playbackHandle != -1)
        return;
    SoundInterface& sound = SoundInterface::Instance();
    const unsigned int soundUpdateRate = sound.m_frameRate;
    VANTO_ASSERT(soundUpdateRate);
    m_sampleRate = m_pMic->GetSampleRate();
    m_playbackHandle = sound.StartMicPlayback(m_sampleRate, 1, m_micId);
    if (m_playbackHandle != -1)
    {
        vantoPrintf("Starting mic playback for %d\n", m_micId);
        m_isPlayingBack = true;
    }
    else
    {
        m_playback = false;
        m_isPlayingBack = false;
    }
}

bool NewMicPlayback::GetPlayback() const { return m_playback; }

unsigned int NewMicPlayback::GetSampleRate() const { return m_sampleRate; }

bool NewMicPlayback::IsConnected() const { return m_pMic->IsConnected(); }

void NewMicPlayback::TryConnect() { m_pMic->TryConnect(); }

void NewMicPlayback::SetVolume(float volume)
{
    // The call is made with handle -1 too when nothing is playing; m_volume keeps the value for
    // GetVolume.
    SoundInterface::Instance().SetMicVolume(m_playbackHandle, m_micId, volume);
    m_volume = volume;
}

float NewMicPlayback::GetVolume() const { return m_volume; }
}
