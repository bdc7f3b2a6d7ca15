/*
 * Updates its child source, then logs the root mean square of the block the child holds, or a
 * zero-value line that also avoids dividing by zero.
 */
#include "main/audio/ReportSource.h"

#include "base/vantoPrintf.h"

#include <cmath>

namespace Audio
{

ReportSource::ReportSource(AudioSource& child) : AudioFilterSource(child) {}

void ReportSource::Update(float dt)
{
    m_child.Update(dt);
    const unsigned long num = m_child.NumValues();
    if (num == 0)
    {
        vantoPrintf("RMS: 0 values\n");
        return;
    }
    const float* samples = m_child.GetValues();
    double sumOfSquares = 0.0;
    for (unsigned long i = 0; i < num; ++i)
    {
        // Samples 0.3 and 0.4 add up to 0.25, a mean of 0.125, logged as about 0.354.
        sumOfSquares += static_cast<double>(samples[i]) * samples[i];
    }
    vantoPrintf("RMS: %f over %d values\n", std::sqrt(sumOfSquares / static_cast<double>(num)), static_cast<int>(num));
}

} // namespace Audio
