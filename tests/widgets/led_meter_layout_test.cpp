/*
 * Checks the meter's layout arithmetic without a widget: meterLedCount turns a value on a range
 * into a count of lit LEDs, and meterLeds turns a MeterFace into one MeterLed per LED with its
 * box, section and lit flag. The helpers build faces such as the quiz's score column and a 102 x
 * 10 bar. They reduce what meterLeds returns to strings of '*' and '.' or section digits, so a
 * whole row is compared at once.
 */
#include "widgets/led_meter_layout.h"

#include <gtest/gtest.h>

#include <climits>

TEST(LedMeterLayout, CountsRoundHalvesToEven)
{
    // Each case is n LEDs, a range width and a value, and n * value / range is rounded half to
    // even: 25 of 100 on ten LEDs is 2.5 and gives 2, while 35 is 3.5 and gives 4. A range or
    // value of 0 or less gives 0, and a value past the range is not capped.
    const struct {
        int n;
        long long range, value;
        int expected;
    } cases[] = {
        // Ten LEDs on 0..100, as in the quiz.
        {10, 100, 5, 0}, // 0.5
        {10, 100, 6, 1},
        {10, 100, 15, 2},  // 1.5
        {10, 100, 25, 2},  // 2.5
        {10, 100, 35, 4},  // 3.5
        {10, 100, 65, 6},  // 6.5
        {10, 100, 95, 10}, // 9.5
        {10, 100, 100, 10},
        {10, 100, 200, 20}, // a value above the range
        {20, 100, 75, 15},
        {10, 0, 50, 0}, // no range
        {10, -5, 50, 0},
        {10, 100, 0, 0},
        {10, 100, -30, 0},
        {INT_MAX, 1, INT_MAX, INT_MAX}, // held to the range of int
        {10, 4294967295LL, INT_MAX, 5}, // a scale wider than int
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n << " LEDs, " << c.value << " of " << c.range);
        EXPECT_EQ(meterLedCount(c.n, c.range, c.value), c.expected);
    }
}

namespace {

// The quiz's score column: 45 x 233, lowered, growing upwards, ten LEDs on
// 0..100, both section values 0.
MeterFace scoreColumn(int shown)
{
    // The bevelled frame leaves 43 x 231 pixels inside, which gives ten LEDs of 23 rows each. With
    // both section values at 0, every LED falls in section 3.
    MeterFace face;
    face.width = 45;
    face.height = 233;
    face.bevel = true;
    face.direction = mdUp;
    face.numDigits = 10;
    face.min = 0;
    face.max = 100;
    face.section2Value = 0;
    face.section3Value = 0;
    face.shown = shown;
    return face;
}

int litCount(const QList<MeterLed> &leds)
{
    int lit = 0;
    for (const MeterLed &led : leds)
        lit += led.lit ? 1 : 0;
    return lit;
}

} // namespace

TEST(LedMeterLayout, ScoreColumnStacksFromTheBottom)
{
    const QList<MeterLed> leds = meterLeds(scoreColumn(35));
    ASSERT_EQ(leds.size(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const QRect pixels = leds[i].box.pixels();
        // LED 0 is the bottom one: its box starts at y = 232 - 23 = 209 and spans 23 rows, ending
        // just above the frame row 232. Each following LED sits 23 rows higher, between x = 1 and
        // x = 43.
        EXPECT_EQ(pixels, QRect(1, 232 - 23 * (i + 1), 43, 23));
        EXPECT_EQ(leds[i].section, 3);
        EXPECT_EQ(leds[i].lit, i < 4);
    }
    const struct {
        int shown, lit;
    } cases[] = {{0, 0}, {5, 0}, {6, 1}, {15, 2}, {25, 2}, {35, 4}, {95, 10}, {100, 10}};
    for (const auto &c : cases)
        EXPECT_EQ(litCount(meterLeds(scoreColumn(c.shown))), c.lit) << c.shown;
}

TEST(LedMeterLayout, PlacesLedsForEveryDirection)
{
    const struct {
        TMeterDirection direction;
        bool bevel;
        int width, height;
        // The boxes of the first, second and last LED. Neighbours share one edge, as the first
        // ending at 14 and the second starting at 13 show, and a bare face starts at 0 rather than
        // 1.
        EndBox first, second, last;
    } cases[] = {
        // Left-right bars: (50 - 2) / 4 = 12 columns each and one shared.
        {mdRight, true, 50, 12, {1, 1, 14, 11}, {13, 1, 26, 11}, {37, 1, 50, 11}},
        {mdLeft, true, 50, 12, {36, 1, 49, 11}, {24, 1, 37, 11}, {0, 1, 13, 11}},
        {mdRight, false, 50, 12, {0, 0, 13, 12}, {12, 0, 25, 12}, {36, 0, 49, 12}},
        // Up-down bars: (50 - 2) / 4 = 12 rows each, 12 - 2 - 1 = 9 columns plus one.
        {mdUp, true, 12, 50, {1, 37, 11, 49}, {1, 25, 11, 37}, {1, 1, 11, 13}},
        {mdDown, true, 12, 50, {1, 1, 11, 13}, {1, 13, 11, 25}, {1, 37, 11, 49}},
        {mdDown, false, 12, 50, {0, 0, 12, 12}, {0, 12, 12, 24}, {0, 36, 12, 48}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "direction " << c.direction << (c.bevel ? " framed" : " bare"));
        MeterFace face;
        face.width = c.width;
        face.height = c.height;
        face.bevel = c.bevel;
        face.direction = c.direction;
        face.numDigits = 4;
        const QList<MeterLed> leds = meterLeds(face);
        ASSERT_EQ(leds.size(), 4);
        EXPECT_EQ(leds[0].box, c.first);
        EXPECT_EQ(leds[1].box, c.second);
        EXPECT_EQ(leds[3].box, c.last);
    }
}

namespace {

QString litPattern(const MeterFace &face)
{
    QString pattern;
    for (const MeterLed &led : meterLeds(face))
        pattern += led.lit ? QChar('*') : QChar('.');
    return pattern;
}

QString sectionPattern(const MeterFace &face)
{
    QString pattern;
    for (const MeterLed &led : meterLeds(face))
        pattern += QString::number(led.section);
    return pattern;
}

MeterFace tenLeds(int shown)
{
    MeterFace face;
    face.width = 102;
    face.height = 10;
    face.numDigits = 10;
    face.min = 0;
    face.max = 100;
    face.section2Value = 30;
    face.section3Value = 60;
    face.shown = shown;
    return face;
}

} // namespace

TEST(LedMeterLayout, LightsSectionsSingleLedAndPeak)
{
    // With boundaries 30 and 60 and ten LEDs of 10 units, LEDs 0 to 2 lie below 30, LEDs 3 to 5
    // below 60, and the rest are in section 3.
    EXPECT_EQ(sectionPattern(tenLeds(0)), "1112223333");

    MeterFace face = tenLeds(50);
    EXPECT_EQ(litPattern(face), "*****.....");
    face.singleLed = true;
    EXPECT_EQ(litPattern(face), "....*.....");

    // The peak LED shows only with a hold time, and never as the first LED.
    face = tenLeds(20);
    face.peak = 80;
    EXPECT_EQ(litPattern(face), "**........");
    face.peakHold = true;
    EXPECT_EQ(litPattern(face), "**.....*..");
    face.singleLed = true;
    EXPECT_EQ(litPattern(face), ".*.....*..");
    face = tenLeds(0);
    face.peakHold = true;
    face.peak = 10;
    EXPECT_EQ(litPattern(face), "..........");
    face.peak = 200; // beyond the last LED
    EXPECT_EQ(litPattern(face), "..........");

    // The values count from 0, not from the bottom of the scale.
    face = tenLeds(50);
    face.min = 40;
    EXPECT_EQ(litPattern(face), "********.."); // 10 / (60 / 50) = 8.3, and the sections move too
    // On a scale 60 units wide each LED covers 6 units, so section 2 at 30 starts at LED 5, and
    // section 3 at 60 would start at LED 10, past the last one.
    EXPECT_EQ(sectionPattern(face), "1111122222");
}

TEST(LedMeterLayout, EmptyScaleLightsNothing)
{
    MeterFace face = tenLeds(50);
    face.min = 100; // Min = Max
    EXPECT_EQ(litPattern(face), "..........");
    face.min = 120; // Min above Max
    EXPECT_EQ(litPattern(face), "..........");
}

TEST(LedMeterLayout, MetersWithoutRoomHaveNoLeds)
{
    MeterFace face = tenLeds(50);
    face.numDigits = 0;
    EXPECT_TRUE(meterLeds(face).isEmpty());
    face.numDigits = -3;
    EXPECT_TRUE(meterLeds(face).isEmpty());
    // 102 pixels less the two frame columns leave 100, at least one per LED. So 100 LEDs fit, and
    // 101 give no LEDs at all rather than a partial row.
    face.numDigits = 101; // 100 columns inside the frame
    EXPECT_TRUE(meterLeds(face).isEmpty());
    face.numDigits = 100;
    EXPECT_EQ(meterLeds(face).size(), 100);
    face.numDigits = INT_MAX;
    EXPECT_TRUE(meterLeds(face).isEmpty());
    face = tenLeds(50);
    face.width = 1; // narrower than its frame
    EXPECT_TRUE(meterLeds(face).isEmpty());
}
