#pragma once

#include <climits>
#include <cmath>

// A number from a data file as an int: out-of-range values stop at the int limits and a NaN reads as 0, where a
// plain cast would be undefined.
inline int ClampToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(value);
}
