#pragma once

#include <string>
#include <vector>

// Measures the mixed sound a program wrote (TRILLO_SOUND_OUT) against sounds known to be in it: where a known sound
// sits, at what gain, and where the output fell silent under it. Everything is mono at 48 kHz.
namespace soundcheck
{
const int kRate = 48000;

// The mixed output's float stereo WAV as mono, with the peak of either channel; false when it cannot be read.
bool ReadMixedOutput(const std::string& wav, std::vector<float>& mono, float& stereoPeak);
// The first sound track of any file FFmpeg reads, as mono, decoded through a scratch file; false when it cannot be.
bool Decode(const std::string& media, const std::string& scratch, std::vector<float>& mono);

float Peak(const std::vector<float>& sound);
float Decibels(float amplitude);

// The offset in `whole` (searched from `from` up to `to`) at which `part` is loudest in it: first by correlating
// 10 ms envelopes, then sample by sample, over the part's first two loud seconds, around the best envelope.
long FindOffset(const std::vector<float>& whole, const std::vector<float>& part, long from, long to);

// The gains of a song's music and of the singer's voice heard over it, both lined up with the song at `song`, from
// energies, which a few milliseconds of lag do not change: the music's below 80 Hz, where its bass sounds and the
// voice has next to nothing, the voice's above 1.5 kHz, where its harmonics sound and the music has next to nothing.
void SongGains(const std::vector<float>& whole, const std::vector<float>& music, const std::vector<float>& voice,
               long song, float& musicGain, float& voiceGain);

// The longest stretch, in seconds, within [begin, end) where `whole` is silent (below -60 dB over 10 ms) while the
// reference at its offset is not (above -40 dB).
float LongestDropout(const std::vector<float>& whole, const std::vector<float>& reference, long offset, long begin,
                     long end);

// The amplitude of a tone of `hz` in its loudest 50 ms within [begin, end).
float ToneAmplitude(const std::vector<float>& whole, float hz, long begin, long end);
} // namespace soundcheck
