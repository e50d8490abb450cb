#pragma once

#include <QColor>
#include <QPolygon>
#include <QRect>

class QPainter;

// Filled shapes outlined with a one-pixel line, as the LED controls draw
// them. A box is given by its corner (left, top) and its end corner (right,
// bottom), which lies just outside the shape: the box (0, 0)-(3, 2) covers
// columns 0..2 and rows 0..1.
struct EndBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // The pixels the box covers; empty when its end corner does not lie
    // below and right of its corner.
    QRect pixels() const;
    friend bool operator==(const EndBox &, const EndBox &) = default;
};

// Fills the box with `fill` and outlines its edge pixels with `outline`.
void drawOutlinedBox(QPainter &painter, const EndBox &box, const QColor &outline, const QColor &fill);
// Outlines the box's edge pixels with `outline`; its inside is left as it was.
void drawBoxOutline(QPainter &painter, const EndBox &box, const QColor &outline);
// The ellipse that fits the box, filled and outlined.
void drawOutlinedEllipse(QPainter &painter, const EndBox &box, const QColor &outline, const QColor &fill);
// The polygon through the points (each point names a pixel), filled and
// outlined.
void drawOutlinedPolygon(QPainter &painter, const QPolygon &points, const QColor &outline, const QColor &fill);
