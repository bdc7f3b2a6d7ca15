#pragma once

#include <vector>

namespace Audio
{

// A low-pass for a stream that is about to lose samples, so what lies above the slower rate's half does not fold
// back into its band: a Kaiser-windowed sinc, flat to 0.4 of the slower rate (1.1 kHz for 2756.25 Hz, above the
// highest sung note), half down at its half and 60 dB down from 0.6 of it, so nothing folds into the flat band. It is
// worked out only at the samples kept, which is what makes it cheap.
class BandLimit
{
public:
    static constexpr double kFlatTo = 0.4;   // of the output rate
    static constexpr double kStopFrom = 0.6; // of the output rate
    static constexpr double kStopDb = 60.0;

    // ratio: input samples per output sample of the resampler that follows, above 1.
    explicit BandLimit(float ratio);

    // Takes a block of input; after it, At(i) is the filtered value at the block's sample i.
    void Take(const float* input, unsigned long count);
    float At(unsigned long i) const;

private:
    std::vector<float> m_taps;
    std::vector<float> m_samples; // the last taps - 1 samples of earlier blocks, then the current block
};

} // namespace Audio
