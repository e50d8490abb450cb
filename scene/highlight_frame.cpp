#include "scene/highlight_frame.h"

#include <QPainter>

HighlightFrame::HighlightFrame(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HighlightFrame::paintEvent(QPaintEvent *)
{
    // An etched outline: a rectangle with a shadowed upper-left and a lit
    // lower-right edge, and one pixel further in a lit rectangle.
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    painter.setPen(shadow);
    painter.drawLine(0, 0, w - 2, 0);
    painter.drawLine(0, 0, 0, h - 2);
    painter.setPen(light);
    painter.drawLine(0, h - 2, w - 2, h - 2);
    painter.drawLine(w - 2, 0, w - 2, h - 2);
    painter.drawRect(1, 1, w - 2, h - 2);
}
