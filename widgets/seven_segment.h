#pragma once

#include <QColor>
#include <QImage>
#include <QPolygon>
#include <QRect>

// How the bars of a digit are drawn: as thick lines, or as bevelled polygons
// that meet at mitred corners.
enum SegmentShape { ssRectangular, ssBeveled };

// The seven segments of a digit, in the order they are drawn.
enum Segment { segTop, segUpperLeft, segUpperRight, segMiddle, segLowerLeft, segLowerRight, segBottom };
constexpr int kSegmentCount = 7;

// The figures an LED cell can show: the digits 0..9 and a minus sign.
constexpr int kMinusGlyph = 10;
constexpr int kGlyphCount = 11;

// Whether `segment` is lit in `glyph`. The 6 has no top bar; the 7 and the 9
// have theirs; the minus lights the middle bar alone.
bool segmentLit(int glyph, int segment);

// Everything a digit image depends on.
struct DigitLook {
    int width = 20;
    int height = 30;
    int lineWidth = 3;
    bool drawShapes = true; // outline the cell and the bevelled bars in the shape colour
    SegmentShape shape = ssBeveled;
    QColor background = Qt::black;
    QColor lit = QColor(0, 255, 0);
    QColor unlit = QColor(0, 85, 0);
    QColor shapeColor = Qt::black;
    friend bool operator==(const DigitLook &, const DigitLook &) = default;
};

// The corners of a bevelled segment in a cell of width x height with bars
// `lineWidth` thick; each point names a pixel. The bars meet along the
// diagonals from the cell's corners and from the ends of its middle line.
QPolygon beveledSegment(Segment segment, int width, int height, int lineWidth);

// The pixels a rectangular segment covers: a line `lineWidth` thick, centred
// across on its centre line (the odd pixel of an even width goes before it)
// and reaching both of its end points.
QRect rectangularSegment(Segment segment, int width, int height, int lineWidth);

// The image of one figure: the cell filled with the background and outlined
// (in the shape colour, or the background when shapes are not drawn), then
// every segment, lit ones in the lit colour and the others in the unlit one.
// A look without area gives a null image.
QImage paintDigit(const DigitLook &look, int glyph);
