/*
 * Places each region's marker by scaling its picture coordinates to the window with half-even
 * rounding.
 */
#include "scene/marker_placement.h"

#include "widgets/half_even.h"

MarkerPlace PlaceMarker(int x, int y, int windowWidth, int windowHeight)
{
    const long double width = windowWidth;
    const long double height = windowHeight;
    MarkerPlace place;
    // For example, a width of 800 and x of 320 give 800/640*320 = 400.
    place.left = roundHalfEven(width / 640.0L * static_cast<long double>(x));
    place.top = roundHalfEven((200.0L - static_cast<long double>(y)) * 0.9L * (height / 200.0L));
    return place;
}
