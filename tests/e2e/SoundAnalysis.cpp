/*
 * Brings recordings into memory as mono floats and measures levels, pitches, gaps and positions in
 * them. ReadWave and DecodeTrack supply the signals. FindOffset lines a known track up with a
 * recording, roughly by Envelope and then finely by BestLag, and SongGains and LongestDropout need
 * that offset before they can compare the two. Level measurements rest on Dot, tone measurements
 * on Windowed and Power. Nothing is kept between calls.
 */
#include "SoundAnalysis.h"

#include "host/audio/WaveImage.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace sound
{
namespace
{
constexpr double kPi = 3.14159265358979323846;

// The half-sample shift makes the window symmetric, and its values add up to n / 2: for n = 4 they
// are about 0.15, 0.85, 0.85 and 0.15, together 2. Amplitude's scale depends on that sum.
double Hann(size_t i, size_t n) { return 0.5 - 0.5 * std::cos(2.0 * kPi * (i + 0.5) / n); }

float At(const std::vector<float>& signal, long i)
{
    // Silence outside the signal lets a stretch hang over either end, so callers may pass negative
    // positions.
    return i >= 0 && static_cast<size_t>(i) < signal.size() ? signal[static_cast<size_t>(i)] : 0.0f;
}

// In place, the length a power of two; the inverse without the 1/n.
void Fft(std::vector<std::complex<double>>& x, bool inverse)
{
    const size_t n = x.size();
    // Puts the samples in bit-reversed order, which the butterflies below need. j counts up with
    // its bits mirrored, the carry running downwards: for n = 8 it goes 4, 2, 6 as i goes 1, 2, 3.
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        // Each pair is met twice, so it is swapped only once; a second swap would undo the first.
        if (i < j)
            std::swap(x[i], x[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1)
    {
        // Only the sign of the angle tells the inverse from the forward transform.
        const double angle = (inverse ? 2.0 : -2.0) * kPi / static_cast<double>(length);
        const std::complex<double> turn(std::cos(angle), std::sin(angle));
        for (size_t at = 0; at < n; at += length)
        {
            std::complex<double> w(1.0, 0.0);
            for (size_t k = 0; k < length / 2; ++k)
            {
                const std::complex<double> even = x[at + k], odd = x[at + k + length / 2] * w;
                x[at + k] = even + odd;
                x[at + k + length / 2] = even - odd;
                w *= turn;
            }
        }
    }
}

// A Hann-windowed copy of a stretch.
std::vector<double> Windowed(const std::vector<float>& signal, long at, size_t n)
{
    std::vector<double> windowed(n);
    for (size_t i = 0; i < n; ++i)
        windowed[i] = At(signal, at + static_cast<long>(i)) * Hann(i, n);
    return windowed;
}

// The power of one frequency in a stretch (Goertzel).
double Power(const std::vector<double>& windowed, double hz)
{
    // The frequency need not fall on a whole number of cycles in the stretch. The power is not
    // normalised: it grows with the square of the length, which Amplitude divides out again.
    const double coefficient = 2.0 * std::cos(2.0 * kPi * hz / kRate);
    double s1 = 0.0, s2 = 0.0;
    for (double value : windowed)
    {
        const double s = value + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}
}

std::vector<float> ReadWave(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    host::WaveImage image;
    std::vector<float> mono;
    // Leaving here on zero channels also keeps the average below from dividing by zero.
    if (!host::ParseWaveImage(bytes.data(), bytes.size(), image) || image.channels == 0)
        return mono;
    mono.resize(image.frames);
    for (size_t f = 0; f < image.frames; ++f)
    {
        float sum = 0.0f;
        for (unsigned c = 0; c < image.channels; ++c)
            sum += image.pcm[f * image.channels + c] / 32768.0f;
        mono[f] = sum / static_cast<float>(image.channels);
    }
    return mono;
}

std::vector<float> DecodeTrack(const std::string& video, int audioStream)
{
    // Mixing down to one channel at 48 kHz makes the samples match kRate, and raw 32-bit floats
    // can be read straight into the block with no header to skip.
    const std::string command = "ffmpeg -loglevel error -i " + video + " -map 0:a:" + std::to_string(audioStream) +
                                " -ac 1 -ar 48000 -f f32le -";
    std::vector<float> samples;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return samples;
    float block[4096];
    size_t got;
    while ((got = fread(block, sizeof(float), 4096, pipe)) > 0)
        samples.insert(samples.end(), block, block + got);
    // A decoder that fails halfway has already delivered samples; they are dropped so that a
    // cut-off track is not taken for a whole one.
    if (pclose(pipe) != 0)
        samples.clear();
    return samples;
}

std::vector<float> Envelope(const std::vector<float>& signal, size_t frame)
{
    // An incomplete last frame is left out: 1000 samples in frames of 480 give two values. The
    // frame length must not be 0.
    std::vector<float> envelope(signal.size() / frame);
    for (size_t f = 0; f < envelope.size(); ++f)
    {
        double sum = 0.0;
        for (size_t i = 0; i < frame; ++i)
            sum += static_cast<double>(signal[f * frame + i]) * signal[f * frame + i];
        envelope[f] = static_cast<float>(std::sqrt(sum / frame));
    }
    return envelope;
}

std::vector<float> Quarter(const std::vector<float>& signal)
{
    // Up to three samples left over at the end are dropped.
    std::vector<float> quarter(signal.size() / 4);
    for (size_t i = 0; i < quarter.size(); ++i)
        quarter[i] = 0.25f * (signal[4 * i] + signal[4 * i + 1] + signal[4 * i + 2] + signal[4 * i + 3]);
    return quarter;
}

std::vector<double> CrossCorrelation(const std::vector<float>& a, const std::vector<float>& b)
{
    if (b.empty() || b.size() > a.size())
        return {};
    // With room for both lengths together, the circular correlation does not wrap round onto
    // itself. Lengths 5 and 3 give n = 8, of which the lags 0 to 2 are kept.
    size_t n = 1;
    while (n < a.size() + b.size())
        n <<= 1;
    std::vector<std::complex<double>> fa(n), fb(n);
    std::copy(a.begin(), a.end(), fa.begin());
    std::copy(b.begin(), b.end(), fb.begin());
    Fft(fa, false);
    Fft(fb, false);
    // The conjugate turns the product into a correlation; without it this would be a convolution,
    // with b reversed.
    for (size_t i = 0; i < n; ++i)
        fa[i] *= std::conj(fb[i]);
    Fft(fa, true);
    std::vector<double> c(a.size() - b.size() + 1);
    // Fft leaves the inverse unscaled, so the division by n happens here.
    for (size_t lag = 0; lag < c.size(); ++lag)
        c[lag] = fa[lag].real() / static_cast<double>(n);
    return c;
}

double Correlation(const std::vector<float>& a, const std::vector<float>& b, size_t at)
{
    const size_t n = a.size();
    if (n == 0 || at + n > b.size())
        return 0.0;
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const double x = a[i], y = b[at + i];
        sa += x;
        sb += y;
        saa += x * x;
        sbb += y * y;
        sab += x * y;
    }
    // These are sums of squared deviations, not variances; the missing 1/n cancels in the
    // quotient. A flat signal gives 0, or a little below it through rounding, hence the test
    // before the root.
    const double va = saa - sa * sa / n, vb = sbb - sb * sb / n;
    return va > 0 && vb > 0 ? (sab - sa * sb / n) / std::sqrt(va * vb) : 0.0;
}

double Dot(const std::vector<float>& a, long aAt, const std::vector<float>& b, long bAt, size_t n)
{
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i)
        sum += static_cast<double>(At(a, aAt + static_cast<long>(i))) * At(b, bAt + static_cast<long>(i));
    return sum;
}

double Similarity(const std::vector<float>& a, long aAt, const std::vector<float>& b, long bAt, size_t n)
{
    // Multiplying the energies first means one root serves both, and silence in either stretch
    // makes the product 0.
    const double energy = Dot(a, aAt, a, aAt, n) * Dot(b, bAt, b, bAt, n);
    return energy > 0.0 ? Dot(a, aAt, b, bAt, n) / std::sqrt(energy) : 0.0;
}

long BestLag(const std::vector<float>& a, long aAt, const std::vector<float>& b, long bAt, size_t n, long maxLag)
{
    // The stretch of a slides along: its energy is kept up to date rather than summed again.
    double energy = Dot(a, aAt - maxLag, a, aAt - maxLag, n);
    long best = 0;
    double bestScore = -2.0;
    for (long lag = -maxLag; lag <= maxLag; ++lag)
    {
        const long from = aAt + lag;
        if (lag > -maxLag)
        {
            // With n = 4 and from moving from 10 to 11, sample 10 leaves the stretch and sample 14
            // enters.
            const double left = At(a, from - 1), entered = At(a, from + static_cast<long>(n) - 1);
            energy += entered * entered - left * left;
        }
        // The energy of b is the same at every lag, so leaving it out scales the scores without
        // changing their order. If a is silent throughout, every score is 0 and the first lag,
        // -maxLag, is returned.
        const double score = energy > 0.0 ? Dot(a, from, b, bAt, n) / std::sqrt(energy) : 0.0;
        if (score > bestScore)
        {
            bestScore = score;
            best = lag;
        }
    }
    return best;
}

double CentreFrequency(const std::vector<float>& signal, long at, size_t n, double centre, double span)
{
    const std::vector<double> windowed = Windowed(signal, at, n);
    double weighted = 0.0, total = 0.0;
    // Each step runs through the whole stretch again, so the cost grows with the span: 440 +- 10
    // Hz takes 81 passes. Any other sound within the span pulls the mean towards itself.
    for (double hz = centre - span; hz <= centre + span; hz += 0.25)
    {
        const double power = Power(windowed, hz);
        weighted += power * hz;
        total += power;
    }
    return total > 0.0 ? weighted / total : 0.0;
}

// The window's values add up to n / 2 and a real tone shows half its amplitude at its positive
// frequency, so the root of the power is amplitude * n / 4. A tone of 0.25 over 2400 samples gives
// 150, and 4 * 150 / 2400 is 0.25 again.
double Amplitude(const std::vector<float>& signal, long at, size_t n, double hz)
{
    // A Hann window passes half of a steady tone's amplitude.
    return 4.0 * std::sqrt(Power(Windowed(signal, at, n), hz)) / n;
}

// An octave up, 440 to 880, is 1200 and an octave down -1200; both frequencies must be above 0.
double Cents(double from, double to) { return 1200.0 * std::log2(to / from); }

float WavePeak(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    host::WaveImage image;
    if (!host::ParseWaveImage(bytes.data(), bytes.size(), image))
        return -1.0f;
    int peak = 0;
    // Channels are looked at one by one, not averaged as in ReadWave, where opposite samples would
    // cancel and hide a peak.
    for (size_t i = 0; i < image.frames * image.channels; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(image.pcm[i])));
    return static_cast<float>(peak) / 32767.0f;
}

float Peak(const std::vector<float>& signal)
{
    float peak = 0.0f;
    for (float sample : signal)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

// The floor makes silence -180 dB instead of minus infinity, so that differences and comparisons
// of levels stay finite.
float Decibels(double amplitude) { return static_cast<float>(20.0 * std::log10(std::max(amplitude, 1e-9))); }

namespace
{
const size_t kBlock = static_cast<size_t>(kRate) / 100; // 10 ms

// The signal below `hz`, by three one-pole low-pass stages.
std::vector<float> LowPass(std::vector<float> signal, double hz)
{
    // Each stage takes about 3 dB at `hz`, the three together about 9 dB. At 80 Hz alpha is about
    // 0.0104.
    const float alpha = static_cast<float>(1.0 - std::exp(-2.0 * kPi * hz / kRate));
    for (int stage = 0; stage < 3; ++stage)
    {
        float state = 0.0f;
        for (float& sample : signal)
        {
            state += alpha * (sample - state);
            sample = state;
        }
    }
    return signal;
}

// The signal above `hz`, by three one-pole high-pass stages.
std::vector<float> HighPass(std::vector<float> signal, double hz)
{
    const float alpha = static_cast<float>(1.0 / (1.0 + 2.0 * kPi * hz / kRate));
    for (int stage = 0; stage < 3; ++stage)
    {
        float previousIn = 0.0f, previousOut = 0.0f;
        for (float& sample : signal)
        {
            // The unfiltered value is kept because the next step needs it after the sample has
            // been overwritten in place.
            const float in = sample;
            sample = alpha * (previousOut + in - previousIn);
            previousIn = in;
            previousOut = sample;
        }
    }
    return signal;
}

double Energy(const std::vector<float>& signal) { return Dot(signal, 0, signal, 0, signal.size()); }
}

long FindOffset(const std::vector<float>& whole, const std::vector<float>& part, long from, long to)
{
    const std::vector<float> wholeEnvelope = Envelope(whole, kBlock);
    const std::vector<float> partEnvelope = Envelope(part, kBlock);
    const long block = static_cast<long>(kBlock);
    long bestBlock = from / block;
    double best = -1.0;
    for (long at = from / block; at < to / block; ++at)
    {
        // Positions here count blocks, not samples. The match is deliberately not normalised, so
        // loudness counts as well as shape.
        const double match = Dot(wholeEnvelope, at, partEnvelope, 0, partEnvelope.size());
        if (match > best)
        {
            best = match;
            bestBlock = at;
        }
    }
    long partBegin = 0;
    // A quiet lead-in would give the fine search nothing to line up, so it starts at the part's
    // first sample of 0.01 (-40 dB) or more.
    while (partBegin < static_cast<long>(part.size()) && std::fabs(part[static_cast<size_t>(partBegin)]) < 0.01f)
        ++partBegin;
    const size_t length =
        static_cast<size_t>(std::min<long>(2 * static_cast<long>(kRate), static_cast<long>(part.size()) - partBegin));
    const long rough = bestBlock * block;
    // Both positions are moved by partBegin, so the lag applies to the part's start as well: block
    // 250 is 120000, and a lag of -37 gives 119963. The search reaches 960 samples either way, so
    // the result can lie slightly before `from`.
    return rough + BestLag(whole, rough + partBegin, part, partBegin, length, 2 * block);
}

void SongGains(const std::vector<float>& whole, const std::vector<float>& music, const std::vector<float>& voice,
               long song, double& musicGain, double& voiceGain)
{
    // Only the stretch that all three signals cover is compared; `song` must lie within `whole`.
    const long length =
        std::min<long>(static_cast<long>(std::min(music.size(), voice.size())), static_cast<long>(whole.size()) - song);
    const std::vector<float> under(whole.begin() + song, whole.begin() + song + length);
    const double musicLow = Energy(LowPass(std::vector<float>(music.begin(), music.begin() + length), 80.0));
    // Both sides go through the same filter, so what it takes away cancels. The root turns an
    // energy ratio into an amplitude gain: a quarter of the energy is a gain of 0.5.
    musicGain = musicLow > 0.0 ? std::sqrt(Energy(LowPass(under, 80.0)) / musicLow) : 0.0;
    const double voiceHigh = Energy(HighPass(std::vector<float>(voice.begin(), voice.begin() + length), 1500.0));
    voiceGain = voiceHigh > 0.0 ? std::sqrt(Energy(HighPass(under, 1500.0)) / voiceHigh) : 0.0;
}

double LongestDropout(const std::vector<float>& whole, const std::vector<float>& reference, long offset, long begin,
                      long end)
{
    const long block = static_cast<long>(kBlock);
    long run = 0, longest = 0;
    for (long at = begin; at + block <= end; at += block)
    {
        const double out = Dot(whole, at, whole, at, kBlock) / block;
        // Subtracting the offset turns a position in `whole` into one in the reference.
        const double ref = Dot(reference, at - offset, reference, at - offset, kBlock) / block;
        const bool silent = Decibels(std::sqrt(out)) < -60.0f;
        const bool sounding = Decibels(std::sqrt(ref)) > -40.0f;
        // A block where the reference itself is quiet ends the run, so a pause in the music is not
        // counted as a dropout. Fifty blocks in a row make 0.5 s.
        run = silent && sounding ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return static_cast<double>(longest * block) / kRate;
}

double ToneAmplitude(const std::vector<float>& whole, double hz, long begin, long end)
{
    const size_t window = static_cast<size_t>(kRate) / 20;
    double loudest = 0.0;
    // Windows of 2400 samples advance by half their length, so a short click faded by the edge of
    // one window falls nearer the middle of the next. A range shorter than one window gives 0.
    for (long at = std::max(0L, begin); at + static_cast<long>(window) <= std::min<long>(end, whole.size());
         at += static_cast<long>(window) / 2)
        loudest = std::max(loudest, Amplitude(whole, at, window, hz));
    return loudest;
}
}
