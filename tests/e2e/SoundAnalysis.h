#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Measuring what a program played, from the sound it wrote out: mono signals at 48 kHz, positions in samples.
namespace sound
{
constexpr double kRate = 48000.0;

// A 16-bit WAVE file, its channels averaged; empty when it cannot be read.
std::vector<float> ReadWave(const std::string& path);
// One sound track of a video as FFmpeg's command-line tool decodes it (mono, 48 kHz); empty on failure.
std::vector<float> DecodeTrack(const std::string& video, int audioStream);

// Root mean square of consecutive frames of `frame` samples.
std::vector<float> Envelope(const std::vector<float>& signal, size_t frame);
// Pearson correlation of the whole of a with b from `at` on; 0 where b runs out or either is flat.
double Correlation(const std::vector<float>& a, const std::vector<float>& b, size_t at);

// Every fourth sample of the signal after a four-sample average: 12 kHz, for searches over long stretches.
std::vector<float> Quarter(const std::vector<float>& signal);
// c[lag] = the sum of a[lag + i] * b[i] over b, for every lag at which b lies wholly within a.
std::vector<double> CrossCorrelation(const std::vector<float>& a, const std::vector<float>& b);

// The sum of a[aAt + i] * b[bAt + i] over n samples; parts outside either count as 0.
double Dot(const std::vector<float>& a, long aAt, const std::vector<float>& b, long bAt, size_t n);
// Where n samples of b from bAt sit in a: the lag in -maxLag..maxLag around aAt with the largest normalised dot.
long BestLag(const std::vector<float>& a, long aAt, const std::vector<float>& b, long bAt, size_t n, long maxLag);
// The dot product of the two stretches over the geometric mean of their energies.
double Similarity(const std::vector<float>& a, long aAt, const std::vector<float>& b, long bAt, size_t n);

// The power-weighted mean frequency of a Hann-windowed stretch, over centre +- span Hz: the pitch of a note whose
// vibrato runs whole cycles within the stretch.
double CentreFrequency(const std::vector<float>& signal, long at, size_t n, double centre, double span);
// The amplitude of one frequency over a Hann-windowed stretch.
double Amplitude(const std::vector<float>& signal, long at, size_t n, double hz);

double Cents(double from, double to);

// The loudest sample of any channel of a 16-bit WAVE file, full scale 1; -1 when it cannot be read.
float WavePeak(const std::string& path);
float Peak(const std::vector<float>& signal);
float Decibels(double amplitude);

// The offset in `whole` (searched from `from` up to `to`) at which `part` sits: first by correlating 10 ms
// envelopes (a quieter copy of the part elsewhere, the same song dimmed behind a menu, loses to the part itself),
// then sample by sample over the part's first two loud seconds.
long FindOffset(const std::vector<float>& whole, const std::vector<float>& part, long from, long to);

// The gains of a song's music and of the singer's voice heard over it, both lined up with the song at `song`, from
// energies, which a few milliseconds of lag do not change: the music's below 80 Hz, where its bass sounds and the
// voice has next to nothing, the voice's above 1.5 kHz, where its harmonics sound and the music has next to nothing.
void SongGains(const std::vector<float>& whole, const std::vector<float>& music, const std::vector<float>& voice,
               long song, double& musicGain, double& voiceGain);

// The longest stretch, in seconds, within [begin, end) where `whole` is silent (below -60 dB over 10 ms) while the
// reference at `offset` in it is not (above -40 dB).
double LongestDropout(const std::vector<float>& whole, const std::vector<float>& reference, long offset, long begin,
                      long end);

// The amplitude of a tone of `hz` in its loudest 50 ms within [begin, end).
double ToneAmplitude(const std::vector<float>& whole, double hz, long begin, long end);
}
