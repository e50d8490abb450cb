#include "widgets/meter_reading.h"

#include <gtest/gtest.h>

using Move = MeterReading::Move;

TEST(LedMeterReading, StartsOnAHundredWithItsSections)
{
    const MeterReading reading;
    EXPECT_EQ(reading.min(), 0);
    EXPECT_EQ(reading.max(), 100);
    EXPECT_EQ(reading.section2Value(), 75);
    EXPECT_EQ(reading.section3Value(), 90);
    EXPECT_EQ(reading.position(), 0);
    EXPECT_EQ(reading.shown(), 0);
}

TEST(LedMeterReading, PositionIsHeldToTheScale)
{
    MeterReading reading;
    EXPECT_EQ(reading.setPosition(150, 0, 0, false), Move::Shown);
    EXPECT_EQ(reading.position(), 100);
    EXPECT_EQ(reading.shown(), 100);
    EXPECT_EQ(reading.setPosition(150, 0, 0, false), Move::None);
    EXPECT_EQ(reading.setPosition(100, 0, 0, false), Move::None);
    EXPECT_EQ(reading.setPosition(-20, 0, 0, false), Move::Shown);
    EXPECT_EQ(reading.position(), 0);
    EXPECT_EQ(reading.setPosition(-1, 0, 0, false), Move::None);

    // Max first, then Min: with Min above Max the bottom wins.
    reading.setMin(60);
    reading.setMax(50);
    EXPECT_EQ(reading.setPosition(55, 0, 0, false), Move::Shown);
    EXPECT_EQ(reading.position(), 60);
}

TEST(LedMeterReading, ScaleEndsPullTheSectionsAlong)
{
    const struct {
        const char *what;
        int min, max; // set in this order
        int section2, section3;
    } cases[] = {
        {"Max below both", 0, 50, 50, 50},     // both pulled down
        {"Max between them", 0, 80, 75, 80},   // the third section only
        {"Max above both", 0, 200, 75, 90},    // neither
        {"Min above both", 95, 100, 95, 95},   // both pulled up
        {"Min between them", 80, 100, 80, 90}, // the second section only
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MeterReading reading;
        reading.setMin(c.min);
        reading.setMax(c.max);
        EXPECT_EQ(reading.section2Value(), c.section2);
        EXPECT_EQ(reading.section3Value(), c.section3);
    }
    MeterReading reading;
    reading.setPosition(90, 0, 0, false);
    EXPECT_TRUE(reading.setMax(40));
    EXPECT_EQ(reading.position(), 90); // the position is left alone
    EXPECT_FALSE(reading.setMax(40));
}

TEST(LedMeterReading, SectionValuesStayInOrder)
{
    const struct {
        int section, value;
        int section2, section3;
    } cases[] = {
        {2, 50, 50, 90},   // as given
        {2, 95, 90, 90},   // at most Section3Value
        {2, 150, 90, 90},  // at most Max, then Section3Value
        {2, -10, 0, 90},   // at least Min
        {3, 80, 75, 80},   // as given
        {3, 60, 75, 75},   // at least Section2Value
        {3, 150, 75, 100}, // at most Max
        {3, -10, 75, 75},  // at least Min, then Section2Value
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "section " << c.section << " := " << c.value);
        MeterReading reading;
        if (c.section == 2)
            reading.setSection2Value(c.value);
        else
            reading.setSection3Value(c.value);
        EXPECT_EQ(reading.section2Value(), c.section2);
        EXPECT_EQ(reading.section3Value(), c.section3);
    }
    // Both at the bottom, as the quiz's meter has them.
    MeterReading reading;
    reading.setSection2Value(0);
    reading.setSection3Value(0);
    EXPECT_EQ(reading.section2Value(), 0);
    EXPECT_EQ(reading.section3Value(), 0);
}

TEST(LedMeterReading, PeakIsHeldForItsTime)
{
    // A hold of 10 tenths; elapsed tenths round halves to even.
    const struct {
        qint64 at;
        int value;
        int peak;
    } steps[] = {
        {0, 80, 80},    // the first high
        {400, 20, 80},  // held
        {1000, 30, 80}, // 10 tenths: not more than the hold
        {1050, 25, 80}, // 10.5 rounds to 10
        {1150, 20, 20}, // 11.5 rounds to 12: the peak falls to the value
        {1200, 60, 60}, // a new high is taken at once
        {1300, 10, 60}, // held
        {2200, 15, 60}, // 10 tenths since the high at 1200
        {2300, 12, 12}, // 11 tenths
    };
    MeterReading reading;
    for (const auto &s : steps) {
        SCOPED_TRACE(::testing::Message() << s.value << " at " << s.at << " ms");
        reading.setPosition(s.value, s.at, 10, false);
        EXPECT_EQ(reading.peak(), s.peak);
    }

    // Before any peak has been taken, a value below 0 replaces it at once.
    MeterReading fresh;
    fresh.setMin(-50);
    fresh.setPosition(-20, 0, 255, false);
    EXPECT_EQ(fresh.peak(), -20);
}

TEST(LedMeterReading, DropFallsBackOneUnitPerStep)
{
    MeterReading reading;
    EXPECT_EQ(reading.setPosition(80, 0, 0, true), Move::Shown); // a rise shows at once
    EXPECT_EQ(reading.setPosition(20, 0, 0, true), Move::Falling);
    EXPECT_EQ(reading.position(), 20);
    EXPECT_EQ(reading.shown(), 80);
    for (int shown = 79; shown >= 20; --shown) {
        ASSERT_TRUE(reading.fallStep());
        ASSERT_EQ(reading.shown(), shown);
    }
    EXPECT_FALSE(reading.fallStep());
    EXPECT_EQ(reading.shown(), 20);

    // A second drop during a fall shows the position it drops from and falls
    // from there, not from where the bar had come down to.
    reading.setPosition(90, 0, 0, true);
    reading.setPosition(50, 0, 0, true);
    reading.fallStep();
    ASSERT_EQ(reading.shown(), 89);
    EXPECT_EQ(reading.setPosition(30, 0, 0, true), Move::Falling);
    EXPECT_EQ(reading.shown(), 50);
    EXPECT_TRUE(reading.fallStep());
    EXPECT_EQ(reading.shown(), 49);
    // A rise during a fall shows the new value.
    EXPECT_EQ(reading.setPosition(40, 0, 0, true), Move::Shown);
    EXPECT_EQ(reading.shown(), 40);
    EXPECT_FALSE(reading.fallStep());

    // Without fall-back a drop shows at once.
    EXPECT_EQ(reading.setPosition(10, 0, 0, false), Move::Shown);
    EXPECT_EQ(reading.shown(), 10);
    reading.setPosition(70, 0, 0, true);
    reading.setPosition(5, 0, 0, true);
    reading.stopFalling();
    EXPECT_EQ(reading.shown(), 5);
}
