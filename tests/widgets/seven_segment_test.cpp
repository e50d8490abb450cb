/*
 * Checks the seven-segment drawing: rectangularSegment and beveledSegment give each bar's shape in
 * a cell, segmentLit says which bars a glyph lights, paintDigit renders a DigitLook into an image,
 * and DigitImages caches those images and counts its rebuilds. Pixels are sampled at the centre of
 * each rectangular bar, which both shapes cover.
 */
#include "widgets/digit_images.h"
#include "widgets/seven_segment.h"

#include <gtest/gtest.h>

namespace {

// Four distinct colours let one pixel tell background, lit bar, unlit bar and outline apart. The
// remaining fields keep their defaults, which paint a 20 x 30 cell.
DigitLook look(SegmentShape shape)
{
    DigitLook look;
    look.shape = shape;
    look.background = QColor(0, 0, 0);
    look.lit = QColor(0, 255, 0);
    look.unlit = QColor(0, 85, 0);
    look.shapeColor = QColor(0, 0, 255); // to tell the outlines from the ground
    return look;
}

// Listed in the order of the Segment values, so kSegmentNames[s] labels static_cast<Segment>(s).
const char *const kSegmentNames[] = {"top",        "upper left",  "upper right", "middle",
                                     "lower left", "lower right", "bottom"};

} // namespace

TEST(LedSevenSegment, RectangularBarsOfTheDefaultDigit)
{
    // A 20 x 30 cell with bars 3 pixels thick.
    const QRect expected[] = {
        QRect(3, 0, 14, 3),  // (3, 1) to (16, 1)
        QRect(0, 4, 3, 9),   // (1, 4) to (1, 12)
        QRect(17, 4, 3, 9),  // (18, 4) to (18, 12)
        QRect(3, 14, 15, 3), // (3, 15) to (17, 15)
        QRect(0, 18, 3, 9),  // (1, 18) to (1, 26)
        QRect(17, 18, 3, 9), // (18, 18) to (18, 26)
        QRect(3, 27, 15, 3), // (3, 28) to (17, 28)
    };
    for (int s = 0; s < kSegmentCount; ++s)
        EXPECT_EQ(rectangularSegment(static_cast<Segment>(s), 20, 30, 3), expected[s]) << kSegmentNames[s];
    // An even thickness puts its odd pixel before the centre line.
    EXPECT_EQ(rectangularSegment(segTop, 20, 30, 4), QRect(4, 0, 12, 4));
    // At thickness 4 the upper left bar starts at row 6 and spans 6 rows, compared with row 4 and
    // 9 rows at thickness 3.
    EXPECT_EQ(rectangularSegment(segUpperLeft, 20, 30, 4), QRect(0, 6, 4, 6));
    EXPECT_TRUE(rectangularSegment(segTop, 20, 30, 0).isEmpty());
    EXPECT_TRUE(rectangularSegment(segUpperLeft, 4, 6, 3).isEmpty()); // no room between the corners
}

TEST(LedSevenSegment, BevelledBarsMeetAtTheDiagonals)
{
    // t = 5, m = 15.
    EXPECT_EQ(beveledSegment(segTop, 20, 30, 3), QPolygon({QPoint(0, 0), QPoint(19, 0), QPoint(15, 4), QPoint(4, 4)}));
    // The middle bar is a hexagon pointed at both ends: it reaches x = 0 and x = 19 on row 15, and
    // spans rows m - 2 to m + 2 where it is widest.
    EXPECT_EQ(beveledSegment(segMiddle, 20, 30, 3),
              QPolygon({QPoint(0, 15), QPoint(4, 13), QPoint(15, 13), QPoint(19, 15), QPoint(15, 17), QPoint(4, 17)}));
    EXPECT_EQ(beveledSegment(segLowerRight, 20, 30, 3),
              QPolygon({QPoint(19, 15), QPoint(19, 29), QPoint(15, 25), QPoint(15, 17)}));
}

TEST(LedSevenSegment, EveryFigureLightsItsSegments)
{
    // Lit segments per figure: top, upper left, upper right, middle, lower
    // left, lower right, bottom.
    const char *const lit[kGlyphCount] = {
        "1110111", "0010010", "1011101", "1011011", "0111010", "1101011",
        "0101111", "1010010", "1111111", "1111011", "0001000", // the last is the minus
    };
    // Glyph 10 is the minus and lights only the middle bar. Each string reads in kSegmentNames
    // order, and every glyph is checked in both shapes against the painted pixel and against
    // segmentLit.
    for (const SegmentShape shape : {ssBeveled, ssRectangular}) {
        const DigitLook digitLook = look(shape);
        for (int glyph = 0; glyph < kGlyphCount; ++glyph) {
            const QImage image = paintDigit(digitLook, glyph);
            ASSERT_EQ(image.size(), QSize(20, 30));
            for (int s = 0; s < kSegmentCount; ++s) {
                SCOPED_TRACE(::testing::Message() << (shape == ssBeveled ? "bevelled " : "rectangular ") << glyph
                                                  << ", " << kSegmentNames[s]);
                const QPoint centre = rectangularSegment(static_cast<Segment>(s), 20, 30, 3).center();
                const QColor expected = lit[glyph][s] == '1' ? digitLook.lit : digitLook.unlit;
                EXPECT_EQ(image.pixelColor(centre), expected);
                EXPECT_EQ(segmentLit(glyph, s), lit[glyph][s] == '1');
            }
        }
    }
}

TEST(LedSevenSegment, ShapesAreOutlinedOnlyWhenAskedFor)
{
    DigitLook digitLook = look(ssBeveled);
    const QImage outlined = paintDigit(digitLook, 8);
    EXPECT_EQ(outlined.pixelColor(19, 8), digitLook.shapeColor);  // right edge of the upper right bar
    EXPECT_EQ(outlined.pixelColor(10, 13), digitLook.shapeColor); // upper edge of the middle bar
    EXPECT_EQ(outlined.pixelColor(10, 10), digitLook.background); // between the bars

    digitLook.drawShapes = false;
    const QImage plain = paintDigit(digitLook, 8);
    EXPECT_EQ(plain.pixelColor(19, 8), digitLook.background);
    EXPECT_EQ(plain.pixelColor(10, 13), digitLook.background);
    EXPECT_EQ(plain.pixelColor(10, 15), digitLook.lit);

    // Rectangular bars leave the cell's corners to its outline.
    digitLook = look(ssRectangular);
    const QImage bars = paintDigit(digitLook, 8);
    // Corner (0, 0) lies in no rectangular bar, so only the outline colours it. (1, 1) sits inside
    // the outline but outside every bar, so it shows the background.
    EXPECT_EQ(bars.pixelColor(0, 0), digitLook.shapeColor);
    EXPECT_EQ(bars.pixelColor(1, 1), digitLook.background);
    EXPECT_EQ(bars.pixelColor(1, 8), digitLook.lit);

    digitLook.width = 0;
    // A cell of width 0 gives a null image rather than an empty drawing.
    EXPECT_TRUE(paintDigit(digitLook, 8).isNull());
}

TEST(LedDigitImages, BuildsOnlyWhenTheLookChanges)
{
    DigitImages images;
    DigitLook digitLook = look(ssBeveled);
    // The first request builds the images for this look. Later requests for any glyph of the same
    // look reuse them, so builds() stays at 1.
    const QImage seven = images.image(digitLook, 7);
    EXPECT_EQ(seven, paintDigit(digitLook, 7));
    EXPECT_EQ(images.builds(), 1);
    for (int glyph = 0; glyph < kGlyphCount; ++glyph)
        images.image(digitLook, glyph);
    EXPECT_EQ(images.builds(), 1);

    digitLook.lit = QColor(255, 0, 0);
    EXPECT_EQ(images.image(digitLook, 7), paintDigit(digitLook, 7));
    EXPECT_EQ(images.builds(), 2);
    // A changed line width counts as a new look, just as a changed colour does.
    digitLook.lineWidth = 4;
    images.image(digitLook, 0);
    EXPECT_EQ(images.builds(), 3);
    // Glyphs outside 0 to kGlyphCount - 1 come back null and trigger no build.
    EXPECT_TRUE(images.image(digitLook, 11).isNull());
    EXPECT_TRUE(images.image(digitLook, -1).isNull());
    EXPECT_EQ(images.builds(), 3);
}
