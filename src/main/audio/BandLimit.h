#pragma once

#include <vector>

namespace Audio
{

// A low-pass for a stream that is about to lose samples, so what lies above the slower rate's half does not fold
// back into its band: flat to 0.4 of the slower rate (1.1 kHz for 2756.25 Hz, above the highest sung note), half down
// at its half and 60 dB down from 0.6 of it, so nothing folds into the flat band.
//
// It is worked out in two stages, each only where its result is used. A short first filter keeps every few samples
// of the input (a quarter of 48 kHz), where what folds onto the band is still far from it. The sharp Kaiser-windowed
// sinc then runs on that stream, one of its phases for each input sample the resampler keeps, so it takes only the
// reduced stream's samples and gives the value at that very input sample.
class BandLimit
{
public:
    static constexpr double kFlatTo = 0.4;   // of the output rate
    static constexpr double kStopFrom = 0.6; // of the output rate
    static constexpr double kStopDb = 60.0;

    // ratio: input samples per output sample of the resampler that follows, above 1.
    explicit BandLimit(float ratio);

    // Takes a block of input; after it, At gives the filtered values at the block's samples `at`, `count` of them.
    void Take(const float* input, unsigned long count);
    void At(const unsigned long* at, unsigned long count, float* out) const;

private:
    unsigned int m_stepBits;     // a power of two, so a sample's place in the reduced stream is found by shifting
    unsigned long m_step;        // input samples per sample of the reduced stream: 1 << m_stepBits
    std::vector<float> m_first;  // the first stage's taps, newest sample last
    std::vector<float> m_phases; // the sharp filter's m_step phases, each m_phaseLength taps, newest sample last
    unsigned long m_phaseLength;
    std::vector<float> m_history; // the input the first stage reaches back to from the next block
    std::vector<float> m_joined;  // that history followed by the current block's first samples
    std::vector<float> m_reduced; // the sharp filter's history, then what the current block added
    long long m_blockAt;          // input samples taken before the current block
    unsigned long m_blockCount;   // the current block's samples
    long long m_reducedAt;        // the reduced stream's sample at m_reduced's front (below 0: the zeros before it)
};

} // namespace Audio
