#include "scene/marker_placement.h"

#include <gtest/gtest.h>

#include <climits>

// Expected values worked out with exact fractions rounded as extended
// precision rounds each step (64-bit significand, 0.9 stored a little below
// 0.9), then halves to even.
TEST(MarkerPlacement, PlacesMarkersLikeTheDataExpect)
{
    struct Case {
        int x, y, width, height;
        MarkerPlace expected;
    };
    const Case cases[] = {
        // The scene window, 622 x 443: corners of the shown band and some inside.
        {0, 200, 622, 443, {0, 0}},
        {640, 50, 622, 443, {622, 299}},   // 299.025
        {0, 0, 622, 443, {0, 399}},        // 398.7
        {80, 150, 622, 443, {78, 100}},    // 77.75, 99.675
        {240, 125, 622, 443, {233, 150}},  // 233.25, 149.5125
        // Exact halves go to the even neighbour.
        {5, 195, 320, 200, {2, 4}},    // 2.5, 4.5
        {7, 185, 320, 200, {4, 14}},   // 3.5, 13.5
        {-5, 175, 320, 200, {-2, 22}}, // -2.5, 22.5
        {0, 240, 320, 75, {0, -14}},   // -13.5
        // Where the order of the products or their precision shows.
        {0, 16, 640, 125, {0, 103}},  // 103.4999...; a different order gives 104
        {0, 0, 640, 35, {0, 32}},     // 31.5 exactly only in extended precision
        {380, 200, 48, 200, {29, 0}}, // double precision gives 28
        {480, 200, 42, 200, {31, 0}}, // double precision gives 32
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " in " << c.width << "x" << c.height);
        const MarkerPlace place = PlaceMarker(c.x, c.y, c.width, c.height);
        EXPECT_EQ(place.left, c.expected.left);
        EXPECT_EQ(place.top, c.expected.top);
    }
}

TEST(MarkerPlacement, FarPositionsStayWithinInt)
{
    EXPECT_EQ(PlaceMarker(INT_MAX, INT_MIN, 1300, 900), (MarkerPlace{INT_MAX, INT_MAX}));
    EXPECT_EQ(PlaceMarker(INT_MIN, INT_MAX, 1300, 900), (MarkerPlace{INT_MIN, INT_MIN}));
    EXPECT_EQ(PlaceMarker(INT_MAX, INT_MAX, 622, 443).left, 2087085669);  // 2147483647 * 0.971875
}
