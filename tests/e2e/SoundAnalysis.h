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
}
