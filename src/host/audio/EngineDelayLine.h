#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace FMOD
{
// A stereo delay line read back at any distance up to its length, between samples by straight interpolation.
class DelayLine
{
public:
    explicit DelayLine(size_t frames)
    {
        size_t size = 1;
        while (size < frames + 2)
            size *= 2;
        m_data.assign(size * 2, 0.0f);
        m_mask = size - 1;
    }
    size_t Length() const { return m_mask - 1; }
    void Write(float left, float right)
    {
        m_at = (m_at + 1) & m_mask;
        m_data[m_at * 2] = left;
        m_data[m_at * 2 + 1] = right;
    }
    // Frames ago, counting the last written as 0.
    float Read(float ago, int speaker) const
    {
        ago = std::clamp(ago, 0.0f, static_cast<float>(Length()));
        size_t whole = static_cast<size_t>(ago);
        float part = ago - static_cast<float>(whole);
        float a = m_data[((m_at - whole) & m_mask) * 2 + speaker];
        float b = m_data[((m_at - whole - 1) & m_mask) * 2 + speaker];
        return a + (b - a) * part;
    }

private:
    std::vector<float> m_data;
    size_t m_mask;
    size_t m_at = 0;
};
}
