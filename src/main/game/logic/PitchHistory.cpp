/*
 * Keeps the sung and target pitches in two parallel lists that grow and shrink together, so one n
 * finds both values of a frame.
 */
#include "main/game/logic/PitchHistory.h"

#include <cstddef>

namespace
{
float Previous(const std::vector<float>& values, int n)
{
    // Tested before the cast, which would turn a negative n into a huge one.
    if (n < 1 || values.size() < static_cast<std::size_t>(n))
        return 0.0f;
    return values[values.size() - static_cast<std::size_t>(n)];
}
} // namespace

PitchHistory::PitchHistory()
{
    m_samples.reserve(MAX_FRAMES_PER_SONG);
    m_targets.reserve(MAX_FRAMES_PER_SONG);
}

float PitchHistory::GetPreviousSample(int n) const { return Previous(m_samples, n); }

float PitchHistory::GetPreviousTarget(int n) const { return Previous(m_targets, n); }

void PitchHistory::Append(float sung, float target)
{
    // A song longer than the reserve keeps its newest frames' worth of use without growing.
    if (m_samples.size() >= MAX_FRAMES_PER_SONG)
    {
        // Both fronts go, or the lists would fall out of step.
        m_samples.erase(m_samples.begin());
        m_targets.erase(m_targets.begin());
    }
    m_samples.push_back(sung);
    m_targets.push_back(target);
}
