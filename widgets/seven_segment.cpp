/*
 * Turns a figure index and a DigitLook into a painted image of one seven-segment cell. paintDigit
 * fills and outlines the cell, then walks the segments in enum order, asks segmentLit whether each
 * is on, and draws it as the polygon from beveledSegment or the rectangle from rectangularSegment.
 * The lit table is indexed by figure and then by segment, so its columns follow the Segment enum.
 * The geometry functions keep no state and depend only on cell size and bar thickness.
 */
#include "widgets/seven_segment.h"

#include "widgets/canvas_shapes.h"

#include <QPainter>

#include <array>

namespace {

// Top, upper left, upper right, middle, lower left, lower right, bottom.
constexpr std::array<std::array<bool, kSegmentCount>, kGlyphCount> kLitSegments = {{
    {1, 1, 1, 0, 1, 1, 1}, // 0
    {0, 0, 1, 0, 0, 1, 0}, // 1
    {1, 0, 1, 1, 1, 0, 1}, // 2
    {1, 0, 1, 1, 0, 1, 1}, // 3
    {0, 1, 1, 1, 0, 1, 0}, // 4
    {1, 1, 0, 1, 0, 1, 1}, // 5
    {0, 1, 0, 1, 1, 1, 1}, // 6
    {1, 0, 1, 0, 0, 1, 0}, // 7
    {1, 1, 1, 1, 1, 1, 1}, // 8
    {1, 1, 1, 1, 0, 1, 1}, // 9
    {0, 0, 0, 1, 0, 0, 0}, // minus
}};

} // namespace

bool segmentLit(int glyph, int segment)
{
    // An out-of-range figure or segment reads as unlit rather than indexing past the table, so a
    // bad figure paints a cell of unlit bars.
    if (glyph < 0 || glyph >= kGlyphCount || segment < 0 || segment >= kSegmentCount)
        return false;
    return kLitSegments[glyph][segment];
}

QPolygon beveledSegment(Segment segment, int width, int height, int lineWidth)
{
    const int w = width;
    const int h = height;
    // Bars come out two pixels thicker than lineWidth. In the default 20x30 cell with lineWidth 3,
    // t is 5 and m is 15, so p2 is (4,4), p3 (15,4), p5 (4,13) and p8 (4,17); the top bar is then
    // the trapezoid (0,0),(19,0),(15,4),(4,4), five rows deep.
    const int t = lineWidth + 2;
    const int m = h / 2;
    const QPoint p0(0, 0), p1(w - 1, 0), p2(t - 1, t - 1), p3(w - t, t - 1);
    const QPoint p4(0, m), p5(t - 1, m - t / 2), p6(w - t, m - t / 2), p7(w - 1, m);
    const QPoint p8(t - 1, m + t / 2), p9(w - t, m + t / 2);
    const QPoint p10(0, h - 1), p11(t - 1, h - t), p12(w - t, h - t), p13(w - 1, h - 1);
    switch (segment) {
    case segTop:
        return QPolygon({p0, p1, p3, p2});
    case segUpperLeft:
        return QPolygon({p0, p2, p5, p4});
    case segUpperRight:
        return QPolygon({p1, p7, p6, p3});
    case segMiddle:
        // The middle bar is a hexagon, pointed at p4 and p7 on the cell's side edges and t/2 above
        // and below the middle row between them.
        return QPolygon({p4, p5, p6, p7, p9, p8});
    case segLowerLeft:
        return QPolygon({p4, p8, p11, p10});
    case segLowerRight:
        return QPolygon({p7, p13, p12, p9});
    case segBottom:
        return QPolygon({p10, p11, p12, p13});
    }
    return {};
}

QRect rectangularSegment(Segment segment, int width, int height, int lineWidth)
{
    const int w = width;
    const int h = height;
    const int l = lineWidth;
    const int m = h / 2;
    QPoint from, to;
    switch (segment) {
    case segTop:
        from = {l, l / 2}, to = {w - l - 1, l / 2};
        break;
    case segUpperLeft:
        from = {l / 2, 3 * l / 2}, to = {l / 2, m - l};
        break;
    case segUpperRight:
        from = {w - l / 2 - 1, 3 * l / 2}, to = {w - l / 2 - 1, m - l};
        break;
    case segMiddle:
        from = {l, m}, to = {w - l, m};
        break;
    case segLowerLeft:
        from = {l / 2, m + l}, to = {l / 2, h - 3 * l / 2};
        break;
    case segLowerRight:
        from = {w - l / 2 - 1, m + l}, to = {w - l / 2 - 1, h - 3 * l / 2};
        break;
    case segBottom:
        from = {l, h - l / 2 - 1}, to = {w - l, h - l / 2 - 1};
        break;
    }
    // A zero or negative thickness covers no pixels.
    if (l <= 0)
        return {};
    // A horizontal bar is centred on the row of its end points: with l 3 in the 20x30 cell, the
    // top bar runs from (3,1) to (16,1) and becomes x 3, y 0, 14 wide and 3 high.
    if (from.y() == to.y()) {
        // Ends that cross in a narrow cell give an empty rectangle; w 5 and l 3 put the top bar's
        // ends at x 3 and x 1.
        if (to.x() < from.x())
            return {};
        return QRect(from.x(), from.y() - l / 2, to.x() - from.x() + 1, l);
    }
    if (to.y() < from.y())
        return {};
    // The upper-left bar in the 20x30 cell with l 3 runs from y 4 to y 12 at x 1, giving x 0, 3
    // wide, 9 high.
    return QRect(from.x() - l / 2, from.y(), l, to.y() - from.y() + 1);
}

QImage paintDigit(const DigitLook &look, int glyph)
{
    if (look.width <= 0 || look.height <= 0)
        return {};
    QImage image(look.width, look.height, QImage::Format_RGB32);
    // Allocating a very large image can fail; the null result is passed on.
    if (image.isNull())
        return {};
    QPainter painter(&image);
    // With shapes off, the outline is drawn in the background colour, so it does not stand out.
    const QColor outline = look.drawShapes ? look.shapeColor : look.background;
    drawOutlinedBox(painter, EndBox{0, 0, look.width, look.height}, outline, look.background);
    for (int s = 0; s < kSegmentCount; ++s) {
        const auto segment = static_cast<Segment>(s);
        const QColor colour = segmentLit(glyph, s) ? look.lit : look.unlit;
        // Only bevelled bars get the outline; rectangular ones are filled without it.
        if (look.shape == ssBeveled)
            drawOutlinedPolygon(painter, beveledSegment(segment, look.width, look.height, look.lineWidth), outline,
                                colour);
        else
            painter.fillRect(rectangularSegment(segment, look.width, look.height, look.lineWidth), colour);
    }
    return image;
}
