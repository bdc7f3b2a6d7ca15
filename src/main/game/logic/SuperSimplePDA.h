#pragma once

#include "main/game/logic/AttackDetector.h"
#include "main/game/logic/PDA.h"
#include "main/microphone/MicAdaptor.h"

namespace Audio
{

class NewMic;

// True when a bin of the given power should replace the best so far. Lower peaks are preferred:
// a bin more than 10 % above the best must be clearly stronger to win, so an overtone does not
// beat its fundamental.
bool Better(float power, unsigned int index, float bestPower, unsigned int bestIndex);

// Strongest spectrum peak, interpolated between two bins, over the number of the harmonic it is. The amplitude is
// the loudness of that harmonic series.
class SuperSimplePDA : public PDA
{
public:
    // Hz: D2, a tone under the lowest note a bass is asked to sing. No fundamental is looked for below it until a
    // chart asks for lower.
    static constexpr float kLowestFundamental = 73.42f;

    // timespan: the width of one bin in hertz.
    SuperSimplePDA(NewMic& mic, const float* powers, unsigned long num, float timespan);

    void SetTargetFrequency(float frequency) override;
    void Calculate() override;
    float GetFundamentalFrequency() const override;
    float GetMeasuredFrequency() const override { return m_freq; }
    float GetCurrentAmplitude() override;
    void SetLowestFundamental(float frequency) override;

    // Fractional bin of the peak at bin i, leaning towards its stronger neighbour.
    float IndexNear(unsigned int i) const;

private:
    const float* m_powers; // filled by the owner each frame
    unsigned long m_num;
    float m_timespan;
    float m_freq;
    MicAdaptor m_adaptor; // a second view of the raw microphone, for the attack detector
    AttackDetector m_attack;
    float m_target;
    mutable float m_amplitude;
    float m_lowestFundamental; // Hz
};

} // namespace Audio
