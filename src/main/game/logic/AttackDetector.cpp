/*
 * Judges loudness from the mean square of the source's raw samples and feeds the verdict to two
 * timers, one counting the quiet so far and one the attack window. Update has to be called
 * steadily, since it alone moves the timer that InAttack reads.
 */
#include "main/game/logic/AttackDetector.h"

#include "main/audio/AudioSource.h"

namespace Audio
{

namespace
{
const unsigned long kNoiseStride = 8; // every eighth raw sample is enough to judge the level
} // namespace

AttackDetector::AttackDetector(AudioSource& source) : m_source(source), m_silenceTimer(0.0f), m_attackTimer(0.0f) {}

void AttackDetector::Update(float dt)
{
    const bool noisy = Noise();
    // Read before the timer is reset below, or the sound that ends a pause would erase the pause
    // it is measured against.
    const bool wasQuiet = m_silenceTimer > kQuietBeforeAttack;
    if (noisy)
    {
        m_silenceTimer = 0.0f;
    }
    else
    {
        m_silenceTimer += dt;
    }
    if (m_attackTimer > 0.0f)
    {
        m_attackTimer -= dt;
    }
    if (wasQuiet && noisy)
    {
        m_attackTimer = kAttackWindow; // also restarts a window still running
    }
}

bool AttackDetector::Noise() const
{
    const unsigned long num = m_source.NumValues();
    if (num == 0)
    {
        return false;
    }
    const float* samples = m_source.GetValues();
    float sumOfSquares = 0.0f;
    unsigned long taken = 0;
    for (unsigned long i = 0; i < num; i += kNoiseStride)
    {
        sumOfSquares += samples[i] * samples[i];
        ++taken;
    }
    return sumOfSquares / static_cast<float>(taken) > kNoiseLevel;
}

} // namespace Audio
