#pragma once

#include "main/audio/AudioFilterSource.h"

namespace Audio
{

// Automatic gain with hard clipping. Quiet input is raised slowly, loud input cut at once; the
// gain found in one update applies to the next update's samples. Quiet raises it to MAX_GAIN; an
// owner that gives a higher ceiling raises it past MAX_GAIN itself (ClimbPastUsualCeiling).
class AutoGainSource : public AudioFilterSource
{
public:
    // Hard clipping keeps a sound that is played within full scale. A reader that only analyses the samples asks for
    // none: the gain levels the mean square, so a voice whose energy comes in short pulses each period (a low or
    // pressed voice) would be clipped on every pulse, and the distortion adds tones that are no partial of it.
    enum class Clipping
    {
        kHard,
        kNone
    };

    // Levels are mean squares, not root mean squares.
    static constexpr float QUIET_THRESHOLD = 0.1f;
    static constexpr float QUIET_TIME = 0.01f;    // seconds
    static constexpr float QUIET_INCREASE = 5.0f; // gain per second
    static constexpr float PAST_CEILING_INCREASE = 8.0f * QUIET_INCREASE;
    static constexpr float MAX_GAIN = 8.0f;
    static constexpr float MIN_GAIN = 1.0f;
    static constexpr float LOUD_THRESHOLD = 0.6f;

    AutoGainSource(AudioSource& child, unsigned long capacity, float maxGain = MAX_GAIN,
                   Clipping clipping = Clipping::kHard);
    ~AutoGainSource() override;

    void Update(float dt) override;
    // After an update whose block was quiet, raises the gain past MAX_GAIN toward the owner's ceiling at
    // PAST_CEILING_INCREASE: the owner calls it for a block it has found to hold what it listens for.
    void ClimbPastUsualCeiling(float dt);
    unsigned long NumValues() const override;
    const float* GetValues() const override;

    // Read by the live monitor's level display; only this filter writes them.
    float m_gain;     // always within MIN_GAIN .. the ceiling
    float m_loudness; // mean square of the last non-empty block

private:
    void Copy();
    void AdjustGain(float dt);
    float GetVol() const;
    void IncreaseIfQuiet(float vol, float dt);
    void DecreaseIfLoud(float vol);

    const float m_maxGain;
    const float m_clipLimit;
    float* m_buf;
    unsigned long m_capacity;
    unsigned long m_size;
    float m_quietCounter;
};

} // namespace Audio
