#include "SoundAnalysis.h"

#include "ProgramRun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace soundcheck
{
namespace
{
const long kBlock = kRate / 100; // 10 ms

uint32_t Le32(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24);
}

float At(const std::vector<float>& sound, long index)
{
    return index >= 0 && index < static_cast<long>(sound.size()) ? sound[static_cast<size_t>(index)] : 0.0f;
}

// Root mean square of each 10 ms block.
std::vector<float> Envelope(const std::vector<float>& sound)
{
    std::vector<float> envelope(sound.size() / kBlock);
    for (size_t block = 0; block < envelope.size(); ++block)
    {
        double sum = 0.0;
        for (long i = 0; i < kBlock; ++i)
            sum += double(sound[block * kBlock + i]) * sound[block * kBlock + i];
        envelope[block] = static_cast<float>(std::sqrt(sum / kBlock));
    }
    return envelope;
}

// How well `part` (from `partBegin`, `length` samples or blocks) matches `whole` at `at`, scaled by the energy of
// the stretch of `whole` it lies over, so loud stretches are not preferred for being loud.
double Match(const std::vector<float>& whole, long at, const std::vector<float>& part, long partBegin, long length)
{
    double dot = 0.0, energy = 1e-12;
    for (long i = 0; i < length; ++i)
    {
        const double w = At(whole, at + partBegin + i);
        dot += w * At(part, partBegin + i);
        energy += w * w;
    }
    return dot / std::sqrt(energy);
}
} // namespace

bool ReadMixedOutput(const std::string& wav, std::vector<float>& mono, float& stereoPeak)
{
    std::ifstream in(wav, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    // The program writes one header of known shape: 32-bit float stereo, its samples after byte 44.
    const uint32_t dataBytes = std::min<uint32_t>(Le32(&bytes[40]), static_cast<uint32_t>(bytes.size() - 44));
    const size_t frames = dataBytes / (2 * sizeof(float));
    mono.resize(frames);
    stereoPeak = 0.0f;
    for (size_t frame = 0; frame < frames; ++frame)
    {
        float pair[2];
        std::memcpy(pair, &bytes[44 + frame * sizeof(pair)], sizeof(pair));
        mono[frame] = 0.5f * (pair[0] + pair[1]);
        stereoPeak = std::max({stereoPeak, std::fabs(pair[0]), std::fabs(pair[1])});
    }
    return true;
}

bool Decode(const std::string& media, const std::string& scratch, std::vector<float>& mono)
{
    const std::string command =
        "ffmpeg -loglevel error -y -i " + media + " -map 0:a:0 -ac 1 -ar 48000 -f f32le " + scratch;
    if (RunShell(command).status != 0)
        return false;
    std::ifstream in(scratch, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    mono.resize(bytes.size() / sizeof(float));
    std::memcpy(mono.data(), bytes.data(), mono.size() * sizeof(float));
    std::remove(scratch.c_str());
    return !mono.empty();
}

float Peak(const std::vector<float>& sound)
{
    float peak = 0.0f;
    for (float sample : sound)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

float Decibels(float amplitude) { return 20.0f * std::log10(std::max(amplitude, 1e-9f)); }

long FindOffset(const std::vector<float>& whole, const std::vector<float>& part, long from, long to)
{
    const std::vector<float> wholeEnvelope = Envelope(whole);
    const std::vector<float> partEnvelope = Envelope(part);
    long bestBlock = from / kBlock;
    double best = -1.0;
    // By plain correlation: a quieter copy of the part elsewhere (the same song dimmed behind a menu) loses to the
    // part itself.
    for (long block = from / kBlock; block < to / kBlock; ++block)
    {
        double match = 0.0;
        for (size_t i = 0; i < partEnvelope.size(); ++i)
            match += double(At(wholeEnvelope, block + static_cast<long>(i))) * partEnvelope[i];
        if (match > best)
        {
            best = match;
            bestBlock = block;
        }
    }
    // Sample by sample over the part's first two loud seconds.
    long partBegin = 0;
    while (partBegin < static_cast<long>(part.size()) && std::fabs(part[static_cast<size_t>(partBegin)]) < 0.01f)
        ++partBegin;
    const long length = std::min<long>(2 * kRate, static_cast<long>(part.size()) - partBegin);
    long bestOffset = bestBlock * kBlock;
    best = -1e30;
    for (long offset = bestBlock * kBlock - 2 * kBlock; offset <= bestBlock * kBlock + 2 * kBlock; ++offset)
    {
        const double match = Match(whole, offset, part, partBegin, length);
        if (match > best)
        {
            best = match;
            bestOffset = offset;
        }
    }
    return bestOffset;
}

namespace
{
// The sound below `hz`, by three one-pole low-pass stages.
std::vector<float> LowPass(std::vector<float> sound, float hz)
{
    const float alpha = 1.0f - std::exp(-2.0f * static_cast<float>(M_PI) * hz / kRate);
    for (int stage = 0; stage < 3; ++stage)
    {
        float state = 0.0f;
        for (float& sample : sound)
        {
            state += alpha * (sample - state);
            sample = state;
        }
    }
    return sound;
}

// The sound above `hz`, by three one-pole high-pass stages.
std::vector<float> HighPass(std::vector<float> sound, float hz)
{
    const float alpha = 1.0f / (1.0f + 2.0f * static_cast<float>(M_PI) * hz / kRate);
    for (int stage = 0; stage < 3; ++stage)
    {
        float previousIn = 0.0f, previousOut = 0.0f;
        for (float& sample : sound)
        {
            const float in = sample;
            sample = alpha * (previousOut + in - previousIn);
            previousIn = in;
            previousOut = sample;
        }
    }
    return sound;
}

double Energy(const std::vector<float>& sound)
{
    double sum = 0.0;
    for (float sample : sound)
        sum += double(sample) * sample;
    return sum;
}
} // namespace

void SongGains(const std::vector<float>& whole, const std::vector<float>& music, const std::vector<float>& voice,
               long song, float& musicGain, float& voiceGain)
{
    const long length =
        std::min<long>(static_cast<long>(std::min(music.size(), voice.size())), static_cast<long>(whole.size()) - song);
    const std::vector<float> under(whole.begin() + song, whole.begin() + song + length);
    const std::vector<float> played(music.begin(), music.begin() + length);
    const double musicLow = Energy(LowPass(played, 80.0f));
    musicGain = musicLow > 0.0 ? static_cast<float>(std::sqrt(Energy(LowPass(under, 80.0f)) / musicLow)) : 0.0f;
    const double voiceHigh = Energy(HighPass(std::vector<float>(voice.begin(), voice.begin() + length), 1500.0f));
    voiceGain = voiceHigh > 0.0 ? static_cast<float>(std::sqrt(Energy(HighPass(under, 1500.0f)) / voiceHigh)) : 0.0f;
}

float LongestDropout(const std::vector<float>& whole, const std::vector<float>& reference, long offset, long begin,
                     long end)
{
    long run = 0, longest = 0;
    for (long at = begin; at + kBlock <= end; at += kBlock)
    {
        double out = 0.0, ref = 0.0;
        for (long i = 0; i < kBlock; ++i)
        {
            out += double(At(whole, at + i)) * At(whole, at + i);
            ref += double(At(reference, at + i - offset)) * At(reference, at + i - offset);
        }
        const bool silent = Decibels(static_cast<float>(std::sqrt(out / kBlock))) < -60.0f;
        const bool sounding = Decibels(static_cast<float>(std::sqrt(ref / kBlock))) > -40.0f;
        run = silent && sounding ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return static_cast<float>(longest * kBlock) / kRate;
}

float ToneAmplitude(const std::vector<float>& whole, float hz, long begin, long end)
{
    const long window = kRate / 20;
    const double coefficient = 2.0 * std::cos(2.0 * M_PI * hz / kRate);
    float loudest = 0.0f;
    for (long at = std::max(0L, begin); at + window <= std::min<long>(end, whole.size()); at += window / 2)
    {
        double s1 = 0.0, s2 = 0.0;
        for (long i = 0; i < window; ++i)
        {
            const double s0 = whole[static_cast<size_t>(at + i)] + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        loudest = std::max(loudest, static_cast<float>(2.0 * std::sqrt(std::max(power, 0.0)) / window));
    }
    return loudest;
}
} // namespace soundcheck
