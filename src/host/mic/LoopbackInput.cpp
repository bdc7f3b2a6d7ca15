/*
 * Plays the part of a microphone by turning the program's mixed output into 16-bit samples. Read
 * takes the frames between m_delivered and the loopback's end, HearOutput delays and scales them
 * and adds the room, HearVoice lays the singer on top, and noise comes last. m_delivered is the
 * reader's place on the output's frame count: Open sets it to the present and Read moves it on.
 * Read fails until Open has succeeded, and again after a read that falls in an unplugged interval.
 */
#include "host/mic/LoopbackInput.h"

#include <algorithm>
#include <cmath>

#include "host/audio/Audio.h"
#include "host/audio/EngineEffects.h"
#include "host/mic/MicFormat.h"
#include "host/mic/WavFedInput.h"

namespace host
{
namespace
{
// The delay is worked out at the microphone's rate but subtracted from output frame numbers, with
// no resampling between them.
static_assert(kMicSampleRate == (unsigned)kAudioSampleRate, "the loopback hears the output sample for sample");

long long Microseconds(double seconds) { return (long long)std::llround(seconds * 1e6); }

// Room for the longest delay and a device's buffer on top.
const size_t kKeptFrames = (size_t)kAudioSampleRate * 3;

// The engine's reverberation heard alone: one early reflection 7 ms on and a tail from 18 ms on (see
// EngineReverb.cpp for the parameters' order), dying away by 60 dB in `decaySeconds`.
void RoomParameters(float decaySeconds, float* p)
{
    const float parameters[] = {-10000.0f, 0.0f,   -100.0f, 0.0f,   decaySeconds, 0.83f, -1000.0f, 0.007f,
                                0.0f,      0.011f, 100.0f,  100.0f, 5000.0f,      0.0f,  250.0f};
    std::copy(std::begin(parameters), std::end(parameters), p);
}
// Must match the length of the list in RoomParameters, which copies all of it into the caller's
// array unchecked.
const size_t kRoomParameters = 15;

// The energy the room gives back for a single click of energy 1.
float RoomEnergy(float decaySeconds)
{
    std::unique_ptr<FMOD::EffectProcessor> room = FMOD::MakeReverb((float)kAudioSampleRate);
    float p[kRoomParameters];
    RoomParameters(decaySeconds, p);
    // Twice the decay time lets the tail fall by about 120 dB, so what is cut off hardly counts: a
    // decay of 0.5 s runs for 1.1 s.
    const size_t frames = (size_t)(kAudioSampleRate * (decaySeconds * 2.0f + 0.1f));
    std::vector<float> block(frames * 2, 0.0f);
    block[0] = block[1] = 1.0f;
    room->Process(block.data(), frames, p);
    double energy = 0.0;
    for (size_t i = 0; i < frames; ++i)
        energy += (double)block[i * 2] * block[i * 2];
    return (float)energy;
}
}

LoopbackInput::LoopbackInput(const MicSpec& spec, MicrosecondsNow now, std::unique_ptr<MicSampleSource> voice)
    : m_loopback(std::make_shared<OutputLoopback>(kKeptFrames)), m_now(std::move(now)),
      m_delayFrames((unsigned long long)std::llround((kConsolePathMs + spec.delayMs) * kMicSampleRate / 1000.0)),
      m_noise((float)spec.noise), m_gain((float)spec.gain)
{
    for (const MicSpec::Interval& interval : spec.unplugged)
        m_unplugged.push_back(Interval{Microseconds(interval.from), Microseconds(interval.to)});
    if (spec.roomMs > 0.0)
    {
        m_room = FMOD::MakeReverb((float)kAudioSampleRate);
        m_roomSeconds = (float)spec.roomMs / 1000.0f;
        // Energy grows with the square of amplitude, hence the root: a level of 0.25 over a room
        // energy of 0.01 gives a scale of 5.
        m_roomScale = std::sqrt((float)spec.roomLevel / RoomEnergy(m_roomSeconds));
    }
    if (voice)
    {
        MicSpec sung;
        sung.kind = MicSpec::kWavFile;
        sung.startsWithSong = true;
        // Takes m_now because the parameter now was already moved from in the initialiser list.
        m_voice.reset(new WavFedInput(std::move(voice), sung, m_now));
    }
}

// Defined here because the header only declares EffectProcessor, and unique_ptr needs the whole
// type to delete it.
LoopbackInput::~LoopbackInput() = default;

void LoopbackInput::Listen()
{
    if (AudioStarted())
        Audio().AddLoopback(m_loopback);
}

bool LoopbackInput::IsUnplugged() const
{
    const long long now = m_now();
    // The start counts as unplugged and the end does not: for 2 s to 5 s, the device is back at
    // exactly 5 s.
    return std::any_of(m_unplugged.begin(), m_unplugged.end(),
                       [now](const Interval& interval) { return now >= interval.from && now < interval.to; });
}

// White noise of the asked root mean square: uniform in [-a, a] has an RMS of a / sqrt(3).
float LoopbackInput::NextNoise()
{
    // The state starts from a fixed value, so the noise repeats from run to run. Its upper 24 bits
    // are scaled to [-1, 1): 12582912 / 8388608 - 1 gives 0.5.
    m_noiseState = m_noiseState * 1664525u + 1013904223u;
    const float uniform = (float)(m_noiseState >> 8) / 8388608.0f - 1.0f;
    return uniform * m_noise * std::sqrt(3.0f);
}

bool LoopbackInput::IsPresent()
{
    Listen();
    return !IsUnplugged();
}

bool LoopbackInput::Open(unsigned long keepSamples)
{
    Listen();
    if (IsUnplugged())
        return false;
    // A device just plugged in has nothing buffered yet.
    m_delivered = AudioStarted() ? Audio().FramesMixed() : m_loopback->End();
    m_keep = keepSamples;
    m_open = true;
    if (m_voice)
        m_voice->Open(keepSamples);
    m_voiceWaiting.clear();
    return true;
}

void LoopbackInput::StartSong(const MicrosecondsNow& songMicroseconds)
{
    if (m_voice)
        m_voice->StartSong(songMicroseconds);
}

void LoopbackInput::EndSong()
{
    if (m_voice)
        m_voice->EndSong();
}

void LoopbackInput::HearOutput(unsigned long long first, size_t count)
{
    m_heard.assign(count, 0.0f);
    // Frames from before the delay has passed stay silent, as the unsigned subtraction would wrap.
    // With first 100, count 300 and a delay of 250, early is 150, and 150 frames are read from
    // output frame 0.
    if (first + count > m_delayFrames)
    {
        const size_t early = first >= m_delayFrames ? 0 : (size_t)(m_delayFrames - first);
        m_loopback->Read(first + early - m_delayFrames, count - early, m_heard.data() + early);
    }
    for (float& sample : m_heard)
        sample *= m_gain;
    if (!m_room)
        return;
    m_roomBlock.resize(count * 2);
    for (size_t i = 0; i < count; ++i)
        m_roomBlock[i * 2] = m_roomBlock[i * 2 + 1] = m_heard[i];
    float p[kRoomParameters];
    RoomParameters(m_roomSeconds, p);
    m_room->Process(m_roomBlock.data(), count, p);
    // The effect returns the echo without the direct sound, so it is added to m_heard and does not
    // replace it.
    for (size_t i = 0; i < count; ++i)
        m_heard[i] += m_roomScale * m_roomBlock[i * 2];
}

void LoopbackInput::HearVoice(size_t count)
{
    if (!m_voice)
        return;
    const size_t waiting = m_voiceWaiting.size();
    // Makes room for the largest read, then the resize below trims it to what actually came.
    m_voiceWaiting.resize(waiting + m_keep);
    unsigned long sung = 0;
    if (!m_voice->Read(m_voiceWaiting.data() + waiting, m_keep, sung))
        sung = 0;
    m_voiceWaiting.resize(waiting + sung);
    const size_t under = std::min(count, m_voiceWaiting.size());
    for (size_t i = 0; i < under; ++i)
        m_heard[i] += m_voiceWaiting[i] / 32768.0f;
    // Voice beyond this read waits for the next: with 130 waiting and a count of 100, 30 stay.
    m_voiceWaiting.erase(m_voiceWaiting.begin(), m_voiceWaiting.begin() + (long)under);
    // The singer and the output keep the same time; only a read's jitter waits, never more than the device keeps.
    if (m_voiceWaiting.size() > m_keep)
        m_voiceWaiting.erase(m_voiceWaiting.begin(), m_voiceWaiting.end() - (long)m_keep);
}

bool LoopbackInput::Read(short* out, unsigned long maxSamples, unsigned long& got)
{
    got = 0;
    if (!m_open || IsUnplugged())
    {
        // Once unplugged, the device stays closed after the interval ends, until Open is called
        // again.
        m_open = false;
        return false;
    }
    Listen();
    const unsigned long long end = m_loopback->End();
    // A reader that fell behind loses the oldest frames: with m_keep 4800, m_delivered 1000 and
    // end 10000, it resumes at 5200.
    if (end > m_delivered + m_keep)
        m_delivered = end - m_keep;
    // The comparison keeps the unsigned difference from wrapping if m_delivered is ahead of the
    // loopback; the read then succeeds with no samples.
    const size_t count = (size_t)std::min<unsigned long long>(end > m_delivered ? end - m_delivered : 0, maxSamples);
    // HearOutput must go first: it refills m_heard, and HearVoice adds to it.
    HearOutput(m_delivered, count);
    HearVoice(count);
    for (size_t i = 0; i < count; ++i)
    {
        const float sample = m_heard[i] + (m_noise > 0.0f ? NextNoise() : 0.0f);
        // Clamped first, since output, echo, voice and noise together can pass full scale and
        // would overflow a short.
        out[i] = (short)std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    }
    m_delivered += count;
    got = (unsigned long)count;
    return true;
}

void LoopbackInput::Close() { m_open = false; }
}
