#pragma once

#include <climits>
#include <cmath>

// The nearest integer, exact halves to the even neighbour (2.5 gives 2, 3.5
// gives 4), as the LED counts and colour blends round. Results beyond the
// range of int are held at its ends; NaN gives 0.
inline int roundHalfEven(long double value)
{
    if (std::isnan(value))
        return 0;
    const long double rounded = std::nearbyintl(value); // the default mode takes halves to even
    if (rounded <= static_cast<long double>(INT_MIN))
        return INT_MIN;
    if (rounded >= static_cast<long double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(rounded);
}
