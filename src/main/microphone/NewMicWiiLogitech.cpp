/*
 * Opens one USB microphone through the capture library and turns its recorded samples into floats.
 * Update connects if needed, then ReadFromMic fills m_shorts and m_size, and ShortToFloat fills
 * m_floats, which GetValues exposes. m_handle is the connection state, with -1 for none; a failed
 * read resets it, so later Updates try to connect again. Volume and playback go to a
 * NewMicPlayback that wraps this same object.
 */
#include "main/microphone/NewMicWiiLogitech.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "host/mic/MicLibrary.h"
#include "main/microphone/NewMicPlayback.h"

namespace Audio
{
namespace
{
const unsigned int kSampleRate = 48000;
const float kOpenRetrySeconds = 1.0f;

// ReadFromMic and ShortToFloat count one short per sample, so they depend on one channel and 16
// bits here.
void FillParams(micOpenParam& params)
{
    params.channels = 1;
    params.bitResolution = 16;
    params.bufferMilliseconds = 100;
    params.samplingRate = int(kSampleRate);
}
}

// Each buffer holds kSampleRate samples, which is one second of mono sound.
NewMicWiiLogitech::NewMicWiiLogitech(int id)
    : m_capacity(kSampleRate), m_size(0), m_shorts(new short[kSampleRate]), m_floats(new float[kSampleRate]),
      m_pPlayback(nullptr), m_handle(-1), m_id(id), m_openRetryWait(0.0f), m_openFailed(false)
{
    vantoPrintf("NewMicWiiLogitech constructor (%d)\n", id);
    m_pPlayback = new NewMicPlayback(this, unsigned(id));
}

void NewMicWiiLogitech::TryConnect()
{
    if (IsConnected())
        return;
    micDesc desc;
    const int result = micProbe(m_id, &desc);
    VANTO_ASSERT(result != MIC_ERR_INVALID_PARAM);
    if (result != MIC_ERR_NONE)
    {
        // Gone: a microphone plugged in later is opened at once, and said so.
        m_openFailed = false;
        m_openRetryWait = 0.0f;
        return;
    }

    micOpenParam params;
    FillParams(params);
    // A microphone that keeps refusing to open is logged on its first refusal only.
    if (!m_openFailed)
    {
        vantoPrintf("Mic %d present but not opened.\n", m_id);
        vantoPrintf("Calling micOpen\n");
    }
    m_handle = micOpen(m_id, &params);
    // Only a real handle counts as open.
    if (m_handle < 0)
        m_handle = -1;
    if (!m_openFailed || m_handle != -1)
        vantoPrintf("Mic %d has handle %x\n", m_id, unsigned(m_handle));
    m_openFailed = m_handle == -1;
    if (m_openFailed)
    {
        m_openRetryWait = kOpenRetrySeconds;
        return;
    }

    const int volumeResult = micSetVolume(m_handle, 127);
    vantoPrintf("Set Vol device %x result %x\n", unsigned(m_handle), unsigned(volumeResult));
}

void NewMicWiiLogitech::Update(float dt)
{
    VANTO_ASSERT(m_pPlayback);
    if (!IsConnected())
    {
        // After a refused open the wait starts at 1.0; with a dt of 0.25 the fourth Update brings
        // it to 0 and retries. When no microphone was found the wait is 0, so the next Update
        // probes again.
        m_openRetryWait -= dt;
        if (m_openRetryWait <= 0.0f)
            TryConnect();
    }
    // Tested again because TryConnect may just have succeeded; the microphone is then read in the
    // same Update.
    if (IsConnected())
    {
        ReadFromMic();
        ShortToFloat();
        m_pPlayback->Update(dt);
    }
}

void NewMicWiiLogitech::ReadFromMic()
{
    // The size goes in as the buffer's bytes and comes back as the bytes read: 960 bytes make 480
    // samples, or 10 ms.
    unsigned long bytes = m_capacity * sizeof(short);
    if (micRead(m_handle, m_shorts, &bytes) != MIC_ERR_NONE)
    {
        vantoPrintf("Mic %d device %x has been lost\n", m_id, unsigned(m_handle));
        m_handle = -1;
        // A lost microphone then reports no samples, instead of repeating those of the last read.
        bytes = 0;
    }
    m_size = bytes / sizeof(short);
    VANTO_ASSERT(m_size <= m_capacity);
    // Never convert past the arrays, whatever the library claimed.
    if (m_size > m_capacity)
        m_size = m_capacity;
}

void NewMicWiiLogitech::ShortToFloat()
{
    // Maps -32768 to -1.0 and 32767 to just under 1.0.
    const float scale = 3.0517578125e-05f; // 1 / 32768
    for (unsigned long i = 0; i < m_size; ++i)
        m_floats[i] = m_shorts[i] * scale;
}

unsigned long NewMicWiiLogitech::NumValues() const { return m_size; }

const float* NewMicWiiLogitech::GetValues() const { return m_floats; }

void NewMicWiiLogitech::SetPlayback(bool playback)
{
    VANTO_ASSERT(m_pPlayback);
    if (IsConnected())
        m_pPlayback->SetPlayback(playback);
}

bool NewMicWiiLogitech::GetPlayback() const
{
    VANTO_ASSERT(m_pPlayback);
    return m_pPlayback->GetPlayback();
}

unsigned int NewMicWiiLogitech::GetSampleRate() const { return kSampleRate; }

bool NewMicWiiLogitech::IsConnected() const { return m_handle != -1; }

void NewMicWiiLogitech::SetVolume(float volume)
{
    VANTO_ASSERT(m_pPlayback);
    m_pPlayback->SetVolume(volume);
}

float NewMicWiiLogitech::GetVolume() const
{
    VANTO_ASSERT(m_pPlayback);
    return m_pPlayback->GetVolume();
}
}
