#pragma once

#include <cstddef>

namespace host
{
// The samples a fed microphone plays, in the microphones' own format (48 kHz mono signed 16-bit), by index. Used
// like the device it stands behind: by one thread at a time.
class MicSampleSource
{
public:
    virtual ~MicSampleSource() = default;

    virtual size_t Length() const = 0;
    // The sample at `index`, below Length().
    virtual short At(size_t index) = 0;
};
}
