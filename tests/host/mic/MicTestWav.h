/*
 * Builds WAV files in memory for the tests and measures tones. Samples become a payload through
 * one of the payload builders, WavImage puts the 44-byte header in front, and PutLe writes the
 * numbers the same way whatever the host's byte order. Tone and ToneLevel are a pair: one makes a
 * sine of a given amplitude, the other measures it in a block of floats.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds small RIFF/WAVE images for the microphone tests.
namespace mictest
{
// Low byte first: 0x1234 in 2 bytes gives 34 12. `bytes` may be at most 4, as a wider shift of a
// uint32_t is undefined.
inline void PutLe(std::vector<unsigned char>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back((value >> (8 * i)) & 0xFF);
}

// `payload` is the raw data chunk; `formatTag` 1 = PCM, 3 = float.
inline std::vector<unsigned char> WavImage(unsigned formatTag, unsigned channels, unsigned rate, unsigned bits,
                                           const std::vector<unsigned char>& payload)
{
    std::vector<unsigned char> out;
    const char* riff = "RIFF";
    out.insert(out.end(), riff, riff + 4);
    // The RIFF size leaves out its own first 8 bytes, so 36 is the rest of the 44-byte header.
    PutLe(out, uint32_t(36 + payload.size()), 4);
    const char* wave = "WAVEfmt ";
    out.insert(out.end(), wave, wave + 8);
    PutLe(out, 16, 4);
    PutLe(out, formatTag, 2);
    PutLe(out, channels, 2);
    PutLe(out, rate, 4);
    PutLe(out, rate * channels * bits / 8, 4);
    PutLe(out, channels * bits / 8, 2);
    PutLe(out, bits, 2);
    const char* data = "data";
    out.insert(out.end(), data, data + 4);
    PutLe(out, uint32_t(payload.size()), 4);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

inline std::vector<unsigned char> Pcm16Payload(const std::vector<short>& samples)
{
    std::vector<unsigned char> out;
    for (short s : samples)
        PutLe(out, uint16_t(s), 2);
    return out;
}

inline std::vector<unsigned char> Float32Payload(const std::vector<float>& samples)
{
    std::vector<unsigned char> out;
    for (float f : samples)
    {
        uint32_t bits;
        // memcpy reads the float's bits without breaking the aliasing rules; 1.0f goes out as 00
        // 00 80 3F.
        std::memcpy(&bits, &f, sizeof bits);
        PutLe(out, bits, 4);
    }
    return out;
}

inline std::vector<short> Tone(double hz, unsigned rate, size_t count, double amplitude = 16000.0)
{
    std::vector<short> out(count);
    for (size_t i = 0; i < count; ++i)
    {
        out[i] = short(std::lround(amplitude * std::sin(2.0 * M_PI * hz * i / rate)));
    }
    return out;
}

// Strength of one frequency in a block (Goertzel), normalised to amplitude.
inline double ToneLevel(const float* samples, size_t count, double hz, unsigned rate)
{
    const double w = 2.0 * M_PI * hz / rate;
    const double coeff = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        const double s0 = samples[i] + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    // Rounding can take `power` just below zero, where sqrt would give NaN. `count` must not be 0.
    return 2.0 * std::sqrt(power > 0 ? power : 0) / double(count);
}
}
