/*
 * Plays microphone input while it comes in, through one looping engine sound per Playback2. Each
 * update pulls samples through the pitch and gain filters, gathers them as floats, converts them
 * to 16-bit and copies them into the sound at a write head kept shortly ahead of the play cursor.
 * The free functions own the playbacks and handle volume and muting; InitMicPlayback2 creates
 * them, UpdateMicPlayback2 has to run regularly to keep the sound fed, and ShutdownMicPlayback2
 * deletes them.
 */
#include "main/audio/LiveMicMonitor.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "host/audio/EngineCalls.h"
#include "libs/VantoSound/VantoSoundSystem.h"
#include "libs/vantoProfiler/Profiler.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/audio/AutoGainSource.h"
#include "main/audio/PitchUpSource.h"
#include "main/microphone/MicAdaptor.h"
#include "main/microphone/MicVolumeSetting.h"
#include "main/microphone/NewMic.h"

#include <algorithm>
#include <cstring>

#define AUDIO_CHECK(call) AssertAndReport((call), __FILE__, __LINE__)

namespace Audio
{
bool ENABLED = true;
Playback2* g_playbacks[NUM_PLAYBACKS] = {nullptr, nullptr};
float g_vol[NUM_PLAYBACKS] = {1.0f, 1.0f};
bool g_micMuted = false;
// Seconds until a requested unmute takes effect; below zero means none is pending.
float g_micUnmuteTimer = -1.0f;

namespace
{
// Levels from just before muting, written by MuteMics and put back by ActuallyUnMuteMics.
float m_lastMicVol[NUM_PLAYBACKS] = {0.0f, 0.0f};

// Looping makes the sound a ring: the channel keeps playing and the write head wraps at the end.
const unsigned int kSoundMode = FMOD::kModeUserFilled | FMOD::kMode2D | FMOD::kModeLoop;
const unsigned long kChainCapacity = 16384;
const float kUnmuteDelay = 0.2f;
const unsigned int kProfileColour = 0xFF8000FF;
const int kCreateInfoSize = 112; // the record size the engine expects of its callers

NewMic* Mic(unsigned int id)
{
    NewMicFactory* factory = GetNewMicFactory();
    return factory ? factory->GetMic(id) : nullptr;
}

unsigned int MicRate(unsigned int id)
{
    NewMic* mic = Mic(id);
    return mic ? mic->GetSampleRate() : 48000;
}
}

// A rate of 48000 would give 48000 / 60 * 3 = 2400. KeepLead and CatchUpWithCursor hold the result
// against byte distances in the sound.
unsigned int CalculateMaxDiff()
{
    return static_cast<unsigned int>(static_cast<double>(Playback2::kSampleRate) / 60.0 * 3.0);
}

void AssertAndReport(FMOD_RESULT res, const char* file, int line)
{
    if (res == FMOD_OK)
        return;
    vantoPrintf("Fmod error %d at %s line %d\n", static_cast<int>(res), file, line);
    vantoPrintf("Error is: '%s'\n", FMOD_ErrorString(res));
    VANTO_ASSERT_MSG(res == FMOD_OK, "res == FMOD_OK");
}

Playback2::Playback2(unsigned int micID) : m_micIndex(micID)
{
    FMOD_CREATESOUNDEXINFO info;
    std::memset(&info, 0, sizeof(info));
    info.cbsize = kCreateInfoSize;
    info.length = kSoundBytes;
    info.numchannels = 1;
    info.defaultfrequency = static_cast<int>(kSampleRate);
    info.format = FMOD_SOUND_FORMAT_PCM16;
    VANTO_ASSERT_MSG(g_fmod, "g_fmod");
    AUDIO_CHECK(FMOD_System_CreateSound(g_fmod, nullptr, kSoundMode, &info, &m_sound));
    AUDIO_CHECK(FMOD_System_PlaySound(g_fmod, -1, m_sound, 0, &m_channel));
    AUDIO_CHECK(FMOD_Channel_SetVolume(m_channel, GetMicPlayback2Vol(m_micIndex)));

    MicAdaptor* adaptor = new MicAdaptor(Mic(micID));
    // The ratio is input samples per output sample, so the filter brings the microphone's rate to
    // the sound's.
    PitchUpSource* pitch = new PitchUpSource(*adaptor, kChainCapacity,
                                             static_cast<float>(MicRate(micID)) / static_cast<float>(kSampleRate));
    m_gain = new AutoGainSource(*pitch, kChainCapacity);
}

Playback2::~Playback2()
{
    delete m_gain;
    VANTO_ASSERT_MSG(m_sound, "m_sound");
    AUDIO_CHECK(FMOD_Sound_Release(m_sound));
    m_sound = nullptr;
}

bool Playback2::MicConnected() const
{
    NewMic* mic = Mic(m_micIndex);
    return mic && mic->IsConnected();
}

float Playback2::GetLoudness() const { return m_gain->m_loudness; }

void Playback2::SetChannelVolume(float volume) { AUDIO_CHECK(FMOD_Channel_SetVolume(m_channel, volume)); }

void Playback2::Update()
{
    m_gain->Update(GetPrevFrameTime());
    TakeData();
    Convert();
    KeepLead();
    SetChannelVolume(GetMicPlayback2Vol(m_micIndex));
    // Until primed, converted samples only pile up in m_cnvBuf. The write head then starts at the
    // play cursor, and the same update writes out what has gathered.
    if (!m_primed && ++m_initialFrameCount >= kPrimingUpdates)
    {
        m_primed = true;
        AUDIO_CHECK(FMOD_Channel_GetPosition(m_channel, &m_writeHead, FMOD::kTimeUnitPcmBytes));
    }
    if (m_primed && m_index > 0)
    {
        WriteToSample();
        WriteSilence();
    }
    else if (m_primed)
    {
        // A microphone that gives nothing for a while is heard as silence: not as the buffer's last second again,
        // nor as its last sample held.
        CatchUpWithCursor();
        m_lastSample = 0;
        WriteSilence();
    }
}

void Playback2::CatchUpWithCursor()
{
    unsigned int cursor = 0;
    AUDIO_CHECK(FMOD_Channel_GetPosition(m_channel, &cursor, FMOD::kTimeUnitPcmBytes));
    // Measured round the ring, so a cursor 200 bytes past the write head gives kSoundBytes - 200,
    // far over the limit, and the head jumps to the cursor. Clearing the lowest bit keeps it on a
    // 16-bit sample.
    const unsigned int ahead = (m_writeHead + kSoundBytes - cursor) % kSoundBytes;
    if (ahead > CalculateMaxDiff() + SilenceBytes())
        m_writeHead = cursor & ~1u;
}

unsigned int Playback2::SilenceBytes() const
{
    // A fifteenth of a second at the microphone's rate: 48000 gives 3200 samples, 6400 bytes.
    return MicRate(m_micIndex) / 15 * static_cast<unsigned int>(sizeof(short));
}

void Playback2::TakeData()
{
    if (MicConnected())
    {
        // Appends after samples Convert has not taken yet; what does not fit is left out.
        unsigned long n = std::min(m_gain->NumValues(), m_capacity - m_idxRawMicData);
        std::memcpy(m_buf + m_idxRawMicData, m_gain->GetValues(), n * sizeof(float));
        m_idxRawMicData += n;
    }
    else
    {
        // A disconnected microphone supplies a full buffer of zeros, so silence takes the same
        // path as sound and overwrites what was last played.
        std::fill(m_buf, m_buf + m_capacity, 0.0f);
        m_idxRawMicData = m_capacity;
    }
    VANTO_ASSERT_MSG(m_idxRawMicData <= m_capacity, "m_idxRawMicData <= m_capacity");
}

void Playback2::Convert()
{
    unsigned long c = std::min(m_capacity - m_index, m_idxRawMicData);
    for (unsigned long i = 0; i < c; ++i)
    {
        VANTO_ASSERT_MSG(m_index + i < m_capacity, "index + i < size");
        // The gain filter is built with its default hard clipping, which keeps samples within full
        // scale so that the product fits a short. The cast truncates: 0.5 becomes 16383.
        m_cnvBuf[m_index + i] = static_cast<short>(static_cast<int>(m_buf[i] * 32767.0f));
    }
    if (c > 0)
        m_lastSample = m_cnvBuf[m_index + c - 1];
    m_index += c;
    VANTO_ASSERT_MSG(c <= m_idxRawMicData, "copySamples <= m_idxRawMicData");
    // Samples that found no room in m_cnvBuf move to the front and go first next time.
    std::memmove(m_buf, m_buf + c, (m_idxRawMicData - c) * sizeof(float));
    m_idxRawMicData -= c;
}

// Limits the delay by pulling the write head back to at most maxDiff bytes ahead of the cursor.
// With maxDiff 2400, cursor 5000 and head 10000, the excess is 2600 and the head becomes 7400. A
// head behind the cursor counts as almost a lap ahead, so it too lands at 7400; adding the length
// first keeps the unsigned subtraction from going below zero.
void Playback2::KeepLead()
{
    unsigned int cursor = 0;
    unsigned int length = kSoundBytes;
    AUDIO_CHECK(FMOD_Channel_GetPosition(m_channel, &cursor, FMOD::kTimeUnitPcmBytes));
    AUDIO_CHECK(FMOD_Sound_GetLength(m_sound, &length, FMOD::kTimeUnitPcmBytes));
    unsigned int ahead = m_writeHead;
    while (ahead < cursor)
        ahead += length;
    const unsigned int maxDiff = CalculateMaxDiff();
    if (ahead - cursor > maxDiff)
    {
        unsigned int excess = ahead - cursor - maxDiff;
        if (m_writeHead < excess)
            m_writeHead += length;
        m_writeHead -= excess;
    }
    // An odd byte offset would split a 16-bit sample.
    if (m_writeHead & 1u)
        ++m_writeHead;
    while (m_writeHead > length)
        m_writeHead -= length;
}

void Playback2::WriteToBlock(void* span, unsigned int bytes)
{
    unsigned long space = bytes / sizeof(short);
    unsigned long copy = std::min(m_index, space);
    VANTO_ASSERT_MSG(copy == space || copy == m_index, "copySamples == spaceInSamples || copySamples == m_index");
    // Also guards the copy - 1 index below.
    if (copy == 0)
        return;
    std::memcpy(span, m_cnvBuf, copy * sizeof(short));
    m_lastSample = m_cnvBuf[copy - 1];
    m_writeHead += static_cast<unsigned int>(copy * sizeof(short));
    const unsigned long prev = m_index;
    // The rest moves to the front, so a second call for the wrapped span continues with the next
    // sample.
    std::memmove(m_cnvBuf, m_cnvBuf + copy, (m_index - copy) * sizeof(short));
    m_index -= copy;
    VANTO_ASSERT_MSG(m_index < prev, "m_index < prev");
}

void Playback2::WriteToSample()
{
    Profiler::Start_CPU_Segment(kProfileColour);
    const unsigned int request = static_cast<unsigned int>(m_index * sizeof(short));
    void* p1 = nullptr;
    void* p2 = nullptr;
    unsigned int len1 = 0;
    unsigned int len2 = 0;
    // A region that runs past the sound's end comes back as two spans: 1000 bytes requested 400
    // before the end give 400 and then 600 from the start.
    FMOD_RESULT res = FMOD_Sound_Lock(m_sound, m_writeHead, request, &p1, &p2, &len1, &len2);
    if (res == FMOD_OK)
    {
        VANTO_ASSERT_MSG(!(reinterpret_cast<uintptr_t>(p1) & 1u), "!odd1");
        VANTO_ASSERT_MSG(!(reinterpret_cast<uintptr_t>(p2) & 1u), "!odd2");
        VANTO_ASSERT_MSG(len1 % 2 == 0, "len1 % 2 == 0");
        VANTO_ASSERT_MSG(len2 % 2 == 0, "len2 % 2 == 0");
        VANTO_ASSERT_MSG(len1 + len2 == request, "len1 + len2 == m_index*sizeof(short)");
        WriteToBlock(p1, len1);
        if (p2)
        {
            VANTO_ASSERT_MSG(m_index * sizeof(short) == len2, "m_index * sizeof(short) == len2");
            WriteToBlock(p2, len2);
        }
        else
        {
            VANTO_ASSERT_MSG(!len2, "! len2");
        }
        VANTO_ASSERT_MSG(m_index == 0, "m_index == 0");
        AUDIO_CHECK(FMOD_Sound_Unlock(m_sound, p1, p2, len1, len2));
    }
    else
    {
        // Nothing was consumed, so the samples stay in m_cnvBuf for the next update to write.
        vantoPrintf(".\n");
    }
    // WriteToBlock advances the head without wrapping it.
    while (m_writeHead >= kSoundBytes)
        m_writeHead -= kSoundBytes;
    Profiler::End_CPU_Segment();
}

// Pads the stretch after the write head with the last sample, so a late update does not replay old
// sound or jump in level. The head stays put, and the next real samples overwrite the padding.
void Playback2::WriteSilence()
{
    if (!MicConnected())
        return;
    const unsigned int bytes = SilenceBytes();
    void* p1 = nullptr;
    void* p2 = nullptr;
    unsigned int len1 = 0;
    unsigned int len2 = 0;
    if (FMOD_Sound_Lock(m_sound, m_writeHead, bytes, &p1, &p2, &len1, &len2) != FMOD_OK)
        return;
    std::fill(static_cast<short*>(p1), static_cast<short*>(p1) + len1 / sizeof(short), m_lastSample);
    if (p2)
        std::fill(static_cast<short*>(p2), static_cast<short*>(p2) + len2 / sizeof(short), m_lastSample);
    AUDIO_CHECK(FMOD_Sound_Unlock(m_sound, p1, p2, len1, len2));
}

void InitMicPlayback2(unsigned int num)
{
    if (!ENABLED)
        return;
    VANTO_ASSERT_MSG(num <= NUM_PLAYBACKS, "num <= (unsigned)NUM_PLAYBACKS");
    // Existing playbacks are kept, so a repeated call creates only those not there yet.
    for (unsigned int i = 0; i < num && i < NUM_PLAYBACKS; ++i)
        if (!g_playbacks[i])
            g_playbacks[i] = new Playback2(i);
    for (unsigned int i = 0; i < NUM_PLAYBACKS; ++i)
    {
        int step = 0;
        // A saved step of 7 becomes 0.7.
        if (GetMicVolumeSetting(static_cast<int>(i), step))
            SetMicPlayback2Vol(i, static_cast<float>(step) / 10.0f, false);
    }
    g_micMuted = false;
}

void UpdateMicPlayback2(float dt)
{
    if (!ENABLED)
        return;
    Profiler::Start_CPU_Segment(kProfileColour);
    // Runs before the playbacks update, so an unmute that falls due is heard in this same update.
    // With dt 0.1 the 0.2 second delay ends on the second call.
    if (g_micUnmuteTimer >= 0.0f)
    {
        g_micUnmuteTimer -= dt;
        if (g_micUnmuteTimer <= 0.0f)
        {
            g_micUnmuteTimer = -1.0f;
            ActuallyUnMuteMics();
        }
    }
    for (Playback2* playback : g_playbacks)
        if (playback)
            playback->Update();
    Profiler::End_CPU_Segment();
}

void ShutdownMicPlayback2()
{
    if (!ENABLED)
        return;
    for (Playback2*& playback : g_playbacks)
    {
        delete playback;
        playback = nullptr;
    }
}

void SetMicPlayback2Vol(unsigned int mic, float vol, bool immediately)
{
    if (!ENABLED)
        return;
    vol = std::min(1.0f, std::max(0.0f, vol));
    VANTO_ASSERT_MSG(mic < NUM_PLAYBACKS, "mic >= 0 && mic < (unsigned)NUM_PLAYBACKS");
    if (mic >= NUM_PLAYBACKS)
        return;
    // Stored at half scale: 0.8 becomes 0.4, and anything above 1 ends at 0.5.
    g_vol[mic] = vol * 0.5f;
    if (immediately && g_playbacks[mic])
        g_playbacks[mic]->SetChannelVolume(g_vol[mic]);
}

float GetMicPlayback2Vol(unsigned int mic)
{
    VANTO_ASSERT_MSG(mic < NUM_PLAYBACKS, "mic >= 0 && mic < (unsigned)NUM_PLAYBACKS");
    if (!ENABLED || g_micMuted || mic >= NUM_PLAYBACKS)
        return 0.0f;
    // The level comes from the microphone itself, not from g_vol; a missing or disconnected one
    // gives 0.
    NewMic* pMic = Mic(mic);
    return pMic && pMic->IsConnected() ? pMic->GetVolume() : 0.0f;
}

float GetMicPlayback2Loudness(unsigned int mic)
{
    VANTO_ASSERT_MSG(mic < NUM_PLAYBACKS, "mic >= 0 && mic < (unsigned)NUM_PLAYBACKS");
    if (!ENABLED || mic >= NUM_PLAYBACKS || !g_playbacks[mic])
        return 0.0f;
    return g_playbacks[mic]->GetLoudness();
}

bool GetMicsMuted() { return g_micMuted; }

void MuteMics()
{
    if (!ENABLED)
        return;
    for (unsigned int i = 0; i < NUM_PLAYBACKS; ++i)
    {
        // Saved only on the first of repeated mutes: once g_micMuted is set the getter returns 0,
        // which would replace the level to restore. For the same reason the flag is set after the
        // loop.
        if (!g_micMuted)
            m_lastMicVol[i] = GetMicPlayback2Vol(i);
        SetMicPlayback2Vol(i, 0.0f, true);
    }
    // Muting cancels an unmute still waiting.
    g_micUnmuteTimer = -1.0f;
    g_micMuted = true;
}

void UnMuteMics()
{
    // A repeated request does not restart a delay already running.
    if (ENABLED && g_micUnmuteTimer < 0.0f)
        g_micUnmuteTimer = kUnmuteDelay;
}

void ActuallyUnMuteMics()
{
    if (!ENABLED)
        return;
    // Without a mute in force the saved levels may be stale, so they are left alone.
    if (g_micMuted)
        for (unsigned int i = 0; i < NUM_PLAYBACKS; ++i)
            SetMicPlayback2Vol(i, m_lastMicVol[i], true);
    g_micMuted = false;
}
}
