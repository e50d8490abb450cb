#include "scene/marker_placement.h"

#include <climits>
#include <cmath>

namespace {

// Nearest integer, halves to even (the default rounding mode).
int roundHalfEven(long double value)
{
    const long double rounded = std::nearbyintl(value);
    if (!(rounded >= static_cast<long double>(INT_MIN)))  // also NaN
        return INT_MIN;
    if (rounded > static_cast<long double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(rounded);
}

} // namespace

MarkerPlace PlaceMarker(int x, int y, int windowWidth, int windowHeight)
{
    const long double width = windowWidth;
    const long double height = windowHeight;
    MarkerPlace place;
    place.left = roundHalfEven(width / 640.0L * static_cast<long double>(x));
    place.top = roundHalfEven((200.0L - static_cast<long double>(y)) * 0.9L * (height / 200.0L));
    return place;
}
