#pragma once

namespace Audio
{

// The whole bins below and above a fractional bin, the same as std::floor and std::ceil over the spectrum's range:
// without the processor's rounding instructions those take a dozen steps each, and the partials' searches take them
// for every place they look at.
inline int BinBelow(float at)
{
    const int truncated = static_cast<int>(at);
    return static_cast<float>(truncated) > at ? truncated - 1 : truncated;
}

inline int BinAbove(float at)
{
    const int truncated = static_cast<int>(at);
    return static_cast<float>(truncated) < at ? truncated + 1 : truncated;
}

} // namespace Audio
