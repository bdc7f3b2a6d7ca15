/*
 * Amplifies the child's samples by a gain that follows their level. Update copies the samples
 * through the current gain and the clip limit, then judges the result and sets the gain for the
 * next update: up in small steps after a lasting quiet spell, down at once when loud. The level is
 * measured after the gain, so the adjustment reacts to its own output.
 */
#include "main/audio/AutoGainSource.h"

#include "base/vantoAssert.h"

#include <algorithm>
#include <limits>

namespace Audio
{

namespace
{
const float kClipLimit = 1.0f;
const float kLoudCut = 0.8f;
const unsigned long kVolumeStride = 8; // the level is judged on every eighth sample
} // namespace

// A maxGain below MIN_GAIN is raised to it. Without hard clipping the limit is the largest float,
// which leaves ordinary samples untouched.
AutoGainSource::AutoGainSource(AudioSource& child, unsigned long capacity, float maxGain, Clipping clipping)
    : AudioFilterSource(child), m_gain(1.0f), m_loudness(0.0f), m_maxGain(std::max(MIN_GAIN, maxGain)),
      m_clipLimit(clipping == Clipping::kHard ? kClipLimit : std::numeric_limits<float>::max()),
      m_buf(new float[capacity]()), m_capacity(capacity), m_size(0), m_quietCounter(0.0f)
{
}

AutoGainSource::~AutoGainSource()
{
    VANTO_ASSERT(m_buf);
    delete[] m_buf;
}

void AutoGainSource::Update(float dt)
{
    m_child.Update(dt);
    Copy();
    AdjustGain(dt);
}

unsigned long AutoGainSource::NumValues() const { return m_size; }

const float* AutoGainSource::GetValues() const
{
    VANTO_ASSERT(m_buf);
    return m_buf;
}

void AutoGainSource::Copy()
{
    // Samples beyond the capacity are dropped for this update.
    const unsigned long num = std::min(m_capacity, m_child.NumValues());
    if (num == 0)
    {
        m_size = 0;
        return;
    }
    const float* input = m_child.GetValues();
    float sumOfSquares = 0.0f;
    for (unsigned long i = 0; i < num; ++i)
    {
        const float sample = std::max(-m_clipLimit, std::min(m_clipLimit, input[i] * m_gain));
        sumOfSquares += sample * sample;
        m_buf[i] = sample;
    }
    m_size = num;
    m_loudness = sumOfSquares / static_cast<float>(num);
}

void AutoGainSource::AdjustGain(float dt)
{
    if (m_size == 0)
    {
        // No samples is neither quiet nor loud: the quiet spell is broken, the gain stays.
        m_quietCounter = 0.0f;
        return;
    }
    const float vol = GetVol();
    IncreaseIfQuiet(vol, dt);
    DecreaseIfLoud(vol);
}

float AutoGainSource::GetVol() const
{
    float sumOfSquares = 0.0f;
    unsigned long taken = 0;
    // AdjustGain has already returned for an empty buffer, so at least one sample is taken; 20
    // samples give indices 0, 8 and 16.
    for (unsigned long i = 0; i < m_size; i += kVolumeStride)
    {
        sumOfSquares += m_buf[i] * m_buf[i];
        ++taken;
    }
    // A mean square without the root, so the thresholds are on that scale: a steady 0.5 gives
    // 0.25.
    return sumOfSquares / static_cast<float>(taken);
}

void AutoGainSource::IncreaseIfQuiet(float vol, float dt)
{
    if (vol < QUIET_THRESHOLD)
    {
        if (m_quietCounter < QUIET_TIME)
        {
            m_quietCounter += dt;
        }
    }
    else
    {
        m_quietCounter = 0.0f;
    }
    if (m_quietCounter >= QUIET_TIME)
    {
        // The outer max keeps a gain that is already above the ceiling from being pulled down
        // here.
        m_gain = std::max(m_gain, std::min(m_gain + QUIET_INCREASE * dt, std::min(MAX_GAIN, m_maxGain)));
    }
}

void AutoGainSource::ClimbPastUsualCeiling(float dt)
{
    // Takes over where IncreaseIfQuiet stops, with m_maxGain as the limit instead of MAX_GAIN.
    if (m_quietCounter >= QUIET_TIME && m_gain >= MAX_GAIN)
        m_gain = std::min(m_gain + PAST_CEILING_INCREASE * dt, m_maxGain);
}

void AutoGainSource::DecreaseIfLoud(float vol)
{
    if (vol > LOUD_THRESHOLD)
    {
        // A gain of 2.0 drops to 1.6, then 1.28 if the next update is still loud, but not below
        // MIN_GAIN.
        m_gain = std::max(m_gain * kLoudCut, MIN_GAIN);
    }
}

} // namespace Audio
