#include "widgets/led_display_layout.h"
#include "widgets/seven_segment.h"

#include <gtest/gtest.h>

#include <limits>

TEST(LedDisplayLayout, FormatsFixedPoint)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    const struct {
        long double value;
        int decimals;
        const char *expected;
    } cases[] = {
        {75, 0, "75"},
        {12.5L, 1, "12.5"},
        {12.5L, 0, "12"}, // ties to even
        {13.5L, 0, "14"},
        {0.1L, 3, "0.100"},
        {2.0L / 3, 2, "0.67"},
        {-7, 0, "-7"},
        {0.1L, 40, "0.100000000000000000"}, // at most 18 decimals, 18 significant digits
        {123456789012345678.9L, 1, "123456789012345679.0"},
        {1e18L, 0, "1.00000000000000000E+18"},
        {5, -2, "5"},
        {std::numeric_limits<long double>::quiet_NaN(), 0, ""},
        {inf, 0, ""},
        {-inf, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(formatLedValue(c.value, c.decimals).toStdString(), c.expected);
    }
}

namespace {

// Cells written as text: a digit, '-' for the minus, ' ' for a blank cell,
// and ',' where the mark stands.
std::string shown(const LedCells &cells)
{
    std::string text;
    for (int i = 0; i < cells.glyphs.size(); ++i) {
        const int glyph = cells.glyphs[i];
        text += glyph == kBlankCell ? ' ' : glyph == kMinusGlyph ? '-' : static_cast<char>('0' + glyph);
        if (i + 1 == cells.markAfter)
            text += ',';
    }
    return text;
}

} // namespace

TEST(LedDisplayLayout, FillsTheCells)
{
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const struct {
        long double value;
        int decimals, digits;
        bool leadingZeros;
        const char *expected;
    } cases[] = {
        {75, 0, 3, true, "075"},
        {100, 0, 3, true, "100"},
        {0, 0, 3, true, "000"},
        {0, 0, 3, false, "   "},
        {7, 0, 3, false, "  7"},
        {307, 0, 4, false, " 307"},
        {12.5L, 1, 4, true, "012,5"},
        {12.5L, 1, 4, false, " 12,5"},
        {0.5L, 1, 3, false, "  ,5"}, // zeros before the first other digit are blank
        {3.25L, 2, 6, true, "0003,25"},
        // Negative numbers: the minus before the first shown digit.
        {-7, 0, 3, true, "-07"},
        {-7, 0, 3, false, " -7"},
        {-0.5L, 1, 3, false, "-0,5"},
        {-0.5L, 1, 5, false, "  -0,5"},
        {-0.4L, 0, 3, true, "000"}, // rounds to 0
        // What does not fit shows a minus in every cell.
        {1234, 0, 3, true, "---"},
        {-100, 0, 3, true, "---"},
        {12.5L, 1, 2, true, "--"},
        {-3, 0, 1, true, "-"},
        {1e18L, 0, 30, true, "------------------------------"},
        // A value that cannot be written shows as 0.
        {nan, 0, 3, true, "000"},
        {nan, 0, 3, false, "   "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.expected << " (" << c.decimals << " decimals, " << c.digits << " digits)");
        const LedCells cells = ledCells(c.value, c.decimals, c.digits, c.leadingZeros);
        EXPECT_EQ(cells.glyphs.size(), c.digits);
        EXPECT_EQ(shown(cells), c.expected);
    }
    EXPECT_TRUE(ledCells(5, 0, 0, true).glyphs.isEmpty());
    EXPECT_TRUE(ledCells(5, 0, -4, true).glyphs.isEmpty());
}

TEST(LedDisplayLayout, CentresTheDigitsInTheirCells)
{
    const struct {
        int width, height, digits, digitWidth, digitHeight;
        LedCellPlaces expected;
    } cases[] = {
        {81, 41, 3, 20, 30, {27, 5, 3}},   // the quiz's score display
        {168, 36, 6, 20, 30, {28, 3, 4}},  // the default display
        {168, 36, 4, 20, 30, {42, 3, 11}}, // four digits
        {10, 30, 1, 15, 35, {10, -2, -2}}, // halves truncate toward 0
        {81, 41, 0, 20, 30, {}},           // no cells
        {81, 41, 82, 20, 30, {}},          // cells without a pixel
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << ", " << c.digits << " digits");
        EXPECT_EQ(ledCellPlaces(c.width, c.height, c.digits, c.digitWidth, c.digitHeight), c.expected);
    }
    const LedCellPlaces score = ledCellPlaces(81, 41, 3, 20, 30);
    EXPECT_EQ(score.left(0), 3);
    EXPECT_EQ(score.left(1), 30);
    EXPECT_EQ(score.left(2), 57);
}
