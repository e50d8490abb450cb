#include "widgets/bevel.h"

#include <QPainter>

void paintBevel(QPainter &painter, const QRect &client, BevelKind kind, const QColor &highlight, const QColor &shadow)
{
    if (kind == BevelKind::None || client.isEmpty())
        return;
    const auto strip = [&painter](QPoint from, QPoint to, const QColor &colour) {
        const QRect r(from, to);
        if (r.isValid()) // a control one pixel across has no room for some strokes
            painter.fillRect(r, colour);
    };
    const QColor first = kind == BevelKind::Raised ? highlight : shadow;
    const QColor second = kind == BevelKind::Raised ? shadow : highlight;
    const int left = client.left();
    const int top = client.top();
    const int right = left + client.width();  // one past the last column
    const int bottom = top + client.height(); // one past the last row
    // Each stroke stops one pixel short of its end point, where the next
    // stroke begins: (right-1, top) -> (left, top) -> (left, bottom-1) in the
    // first colour, (left, bottom-1) -> (right-1, bottom-1) -> (right-1, top)
    // in the second.
    strip(QPoint(left + 1, top), QPoint(right - 1, top), first);
    strip(QPoint(left, top), QPoint(left, bottom - 2), first);
    strip(QPoint(left, bottom - 1), QPoint(right - 2, bottom - 1), second);
    strip(QPoint(right - 1, top + 1), QPoint(right - 1, bottom - 1), second);
}
