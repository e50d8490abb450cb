/*
 * Draws rectangles and text onto the QImage it was given, opening a fresh QPainter for each call.
 * The font setters only record the face, the size and its unit, and boldness, and mark the font
 * stale. font() rebuilds the font from those values on its next use, so several setter calls in a
 * row cost a single rebuild.
 */
#include "platform/painter_canvas.h"

#include "platform/font_sizes.h"
#include "platform/glyph_text.h"

#include <QFontMetrics>
#include <QPainter>

void PainterCanvas::fillRect(const EdgeRect &rect)
{
    // An empty or inverted rectangle draws nothing.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    QPainter painter(&image_);
    // A QRect built from two points includes both corners, so subtracting one keeps the right and
    // bottom edges out: left 0, right 10 gives a width of 10.
    painter.fillRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)), brush_);
}

void PainterCanvas::setFontName(const QString &face)
{
    if (face == face_)
        return;
    face_ = face;
    fontStale_ = true;
}

void PainterCanvas::setFontHeight(int pixels)
{
    const FontSize size{FontSize::CellPixels, pixels};
    // The whole FontSize is compared, so the same number in the other unit still counts as a
    // change.
    if (size == size_)
        return;
    size_ = size;
    fontStale_ = true;
}

void PainterCanvas::setFontSize(int points)
{
    const FontSize size{FontSize::Points, points};
    if (size == size_)
        return;
    size_ = size;
    fontStale_ = true;
}

void PainterCanvas::setFontBold(bool bold)
{
    if (bold == bold_)
        return;
    bold_ = bold;
    fontStale_ = true;
}

const QFont &PainterCanvas::font() const
{
    if (fontStale_) {
        // font_ and fontStale_ are mutable, so this const accessor can cache the rebuilt font.
        font_ = size_.unit == FontSize::Points ? fontByPoints(face_, size_.value, bold_)
                                               : fontByCellHeight(face_, size_.value, bold_);
        fontStale_ = false;
    }
    return font_;
}

void PainterCanvas::textOut(int x, int y, std::string_view bytes)
{
    const QFont &f = font();
    const QString text = glyphText(f, bytes);
    const QFontMetrics metrics(f);
    QPainter painter(&image_);
    painter.setFont(f);
    if (!clear_)
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), brush_);
    painter.setPen(Qt::black);
    // y is the top of the text, but drawText takes the baseline, so the ascent is added.
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}
