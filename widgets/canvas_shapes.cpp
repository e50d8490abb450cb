/*
 * Draws outlined boxes, ellipses and polygons in whole pixels. An EndBox's end corner is first
 * turned into an inclusive QRect. Boxes are filled directly. Ellipses and polygons go through an
 * aliased one-pixel pen, with the painter saved and restored so the caller's pen, brush and hints
 * remain.
 */
#include "widgets/canvas_shapes.h"

#include <QPainter>

QRect EndBox::pixels() const
{
    if (right <= left || bottom <= top)
        return {};
    // QRect's point constructor is inclusive, so one comes off the end corner: (0, 0)-(3, 2)
    // becomes a 3 by 2 rectangle at the origin.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void drawOutlinedBox(QPainter &painter, const EndBox &box, const QColor &outline, const QColor &fill)
{
    const QRect area = box.pixels();
    if (area.isEmpty())
        return;
    // The whole area takes the outline colour and the inside is painted over it; a box two pixels
    // wide or high has no inside and stays all outline.
    painter.fillRect(area, outline);
    const QRect inside = area.adjusted(1, 1, -1, -1);
    if (!inside.isEmpty())
        painter.fillRect(inside, fill);
}

void drawBoxOutline(QPainter &painter, const EndBox &box, const QColor &outline)
{
    const QRect area = box.pixels();
    if (area.isEmpty())
        return;
    painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), outline);
    painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), outline);
    painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), outline);
    painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), outline);
}

namespace {

// Aliased one-pixel outlines through whole pixels, so the shapes land on the
// pixels their points name.
void preparePainter(QPainter &painter, const QColor &outline, const QColor &fill)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(outline);
    pen.setWidth(1);
    // A cosmetic pen stays one device pixel wide under any painter transform.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(fill);
}

} // namespace

void drawOutlinedEllipse(QPainter &painter, const EndBox &box, const QColor &outline, const QColor &fill)
{
    const QRect area = box.pixels();
    if (area.isEmpty())
        return;
    painter.save();
    preparePainter(painter, outline, fill);
    // An outlined rectangle of width w reaches w + 1 pixels across.
    painter.drawEllipse(QRect(area.left(), area.top(), area.width() - 1, area.height() - 1));
    painter.restore();
}

void drawOutlinedPolygon(QPainter &painter, const QPolygon &points, const QColor &outline, const QColor &fill)
{
    // An empty point list draws nothing and leaves the painter's settings untouched.
    if (points.isEmpty())
        return;
    painter.save();
    preparePainter(painter, outline, fill);
    painter.drawPolygon(points);
    painter.restore();
}
