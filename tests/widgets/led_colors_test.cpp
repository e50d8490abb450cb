#include "widgets/led_colors.h"

#include <gtest/gtest.h>

namespace {

struct ColourCase {
    QColor from;
    int contrast;
    QColor expected;
};

} // namespace

// Expected values worked out by hand in the hue-lightness-saturation model;
// the halves (127.5, 76.5, 178.5, 64.5, 191.5) show the rounding to even.
TEST(LedColors, MeterDimsTheLightnessAndKeepsTheHue)
{
    const ColourCase cases[] = {
        {QColor(255, 0, 0), 5, QColor(128, 0, 0)},         // red, the quiz's contrast
        {QColor(0, 255, 0), 5, QColor(0, 128, 0)},         // lime
        {QColor(255, 255, 0), 5, QColor(128, 128, 0)},     // yellow
        {QColor(255, 255, 255), 5, QColor(128, 128, 128)}, // white
        {QColor(128, 0, 0), 5, QColor(64, 0, 0)},          // maroon
        {QColor(255, 0, 0), 7, QColor(76, 0, 0)},          // 76.5
        {QColor(255, 0, 0), 3, QColor(178, 0, 0)},         // 178.5
        {QColor(129, 129, 129), 5, QColor(64, 64, 64)},    // 64.5, a grey
        {QColor(255, 128, 128), 5, QColor(192, 0, 0)},     // lightness above one half
        {QColor(192, 220, 192), 5, QColor(74, 132, 74)},   // 73.57, 132.4
        {QColor(10, 200, 90), 4, QColor(6, 120, 54)},      // a hue between green and cyan
        {QColor(255, 255, 255), 9, QColor(26, 26, 26)},    // a tenth of the lightness left
        {QColor(192, 220, 192), 0, QColor(192, 220, 192)}, // contrast 0 keeps the colour
        {QColor(0, 0, 0), 5, QColor(0, 0, 0)},             // black stays black
        {QColor(0, 0, 255), 0, QColor(0, 0, 255)},         // blue
        {QColor(255, 0, 255), 5, QColor(128, 0, 128)},     // magenta
    };
    for (const ColourCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.name().toStdString() << " at " << c.contrast);
        EXPECT_EQ(meterUnlitColor(c.from, c.contrast), c.expected)
            << meterUnlitColor(c.from, c.contrast).name().toStdString();
    }
}

TEST(LedColors, DisplayBlendsNinthsOfTheWay)
{
    const struct {
        QColor from, to;
        int k;
        QColor expected;
    } cases[] = {
        {QColor(255, 0, 0), Qt::black, 6, QColor(85, 0, 0)},              // the quiz's red on black
        {QColor(0, 255, 0), Qt::black, 6, QColor(0, 85, 0)},              // the display's default
        {QColor(192, 220, 192), Qt::black, 6, QColor(64, 73, 64)},        // 73.33
        {QColor(0, 255, 0), Qt::black, 0, QColor(0, 255, 0)},             // as bright as lit
        {QColor(0, 255, 0), QColor(0, 0, 200), 9, QColor(0, 0, 200)},     // the background
        {QColor(10, 20, 30), QColor(200, 100, 0), 4, QColor(94, 56, 17)}, // 84.4, 35.6, -13.3
        {Qt::black, Qt::black, 3, Qt::black},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.from.name().toStdString() << " to " << c.to.name().toStdString() << " by " << c.k);
        EXPECT_EQ(blendColor(c.from, c.to, c.k), c.expected) << blendColor(c.from, c.to, c.k).name().toStdString();
    }
}
