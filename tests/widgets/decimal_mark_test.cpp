#include "widgets/decimal_mark.h"

#include <gtest/gtest.h>

namespace {

// The mark after the third of four digits on the default display
// (168 x 36, 20 x 30 digits 3 pixels thick, cells 42 wide).
DecimalMarkPlace defaultPlace()
{
    DecimalMarkPlace place;
    place.nextLeft = 137;
    place.digitTop = 3;
    place.controlHeight = 36;
    place.digitWidth = 20;
    place.digitHeight = 30;
    place.lineWidth = 3;
    place.cellWidth = 42;
    return place;
}

QPolygon tailAt(int left, int top)
{
    return QPolygon({QPoint(left + 1, top + 1), QPoint(left + 3, top + 1), QPoint(left + 1, top + 6)});
}

} // namespace

TEST(LedDecimalMark, EveryShapeHasItsParts)
{
    const std::optional<EndBox> none;
    const struct {
        TDecSeparator kind;
        std::optional<EndBox> upperDot;
        std::optional<QPolygon> tail;
        std::optional<EndBox> dot;
        std::optional<EndBox> bar;
    } cases[] = {
        {dsApostrophe, none, tailAt(131, 3), EndBox{131, 3, 135, 7}, none}, // at the digits' top
        {dsComma, none, tailAt(131, 26), EndBox{131, 26, 135, 30}, none},   // 30 + 3 - 6 - 1
        {dsDoublePoint, EndBox{131, 11, 135, 15}, std::nullopt, EndBox{131, 22, 135, 26}, none},
        {dsSemicolon, EndBox{131, 11, 135, 15}, tailAt(131, 22), EndBox{131, 22, 135, 26}, none},
        {dsPoint, none, std::nullopt, EndBox{131, 29, 135, 33}, none}, // 30 + 3 - 3 - 1
        // A gap of 22 between digits: a bar of 15 (14.67), 3 pixels in.
        {dsHyphen, none, std::nullopt, none, EndBox{118, 16, 133, 20}},
        {dsNone, none, std::nullopt, none, none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const DecimalMarkParts parts = decimalMark(c.kind, defaultPlace());
        EXPECT_EQ(parts.upperDot, c.upperDot);
        EXPECT_EQ(parts.tail, c.tail);
        EXPECT_EQ(parts.dot, c.dot);
        EXPECT_EQ(parts.bar, c.bar);
    }
}

TEST(LedDecimalMark, HyphenWidthRoundsTwoThirdsOfTheGap)
{
    DecimalMarkPlace place = defaultPlace();
    const struct {
        int cellWidth;
        EndBox bar;
    } cases[] = {
        {27, {131, 16, 136, 20}}, // gap 7: 4.67 gives 5, one pixel in
        {24, {133, 16, 136, 20}}, // gap 4: 2.67 gives 3, half a pixel in gives none
        {22, {135, 16, 136, 20}}, // gap 2: 1.33 gives 1
        {20, {137, 16, 137, 20}}, // no gap: no bar
    };
    for (const auto &c : cases) {
        place.cellWidth = c.cellWidth;
        EXPECT_EQ(decimalMark(dsHyphen, place).bar, c.bar) << c.cellWidth;
    }
    EXPECT_TRUE(EndBox({137, 16, 137, 20}).pixels().isEmpty());
}
