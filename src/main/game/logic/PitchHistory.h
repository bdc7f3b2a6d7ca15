#pragma once

#include <vector>

// A singer's sung and target pitches, one of each per scored frame, oldest first.
class PitchHistory
{
public:
    static constexpr unsigned int MAX_FRAMES_PER_SONG = 32400;

    PitchHistory();

    // n = 1 is the newest; 0.0 while fewer than n are stored.
    float GetPreviousSample(int n) const;
    float GetPreviousTarget(int n) const;

    void Append(float sung, float target);

    std::vector<float> m_samples;
    std::vector<float> m_targets;
};
