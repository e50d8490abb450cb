/*
 * Draws a push button with its picture at the right and its caption right-aligned against it.
 * glyphRect places the picture, captionRect takes the room left of it, and paintEvent draws the
 * style's bevel, then the picture, then the caption. Each setter stores its value and asks for a
 * repaint.
 */
#include "splash/glyph_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

GlyphButton::GlyphButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}

void GlyphButton::setMargin(int margin)
{
    margin_ = margin;
    update();
}

void GlyphButton::setSpacing(int spacing)
{
    spacing_ = spacing;
    update();
}

void GlyphButton::setGlyph(const QPixmap &glyph)
{
    glyph_ = glyph;
    update();
}

QRect GlyphButton::glyphRect() const
{
    const QSize size = glyph_.isNull() ? QSize(0, 0) : glyph_.deviceIndependentSize().toSize();
    // The picture's device-independent size is used, so a high-density pixmap takes its logical
    // room. Example: a 60×38 button with margin 22 and a 16×16 picture gives (22, 11, 16, 16).
    return {width() - margin_ - size.width(), (height() - size.height()) / 2, size.width(), size.height()};
}

QRect GlyphButton::captionRect() const
{
    const QRect glyph = glyphRect();
    const int right = glyph.left() - (glyph_.isNull() ? 0 : spacing_);
    return {0, 0, std::max(0, right), height()};
}

void GlyphButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Text and icon are cleared so that the style draws the bevel alone; both are drawn here
    // instead.
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    const int shift = isDown() ? 1 : 0;
    if (!glyph_.isNull())
        painter.drawPixmap(glyphRect().topLeft() + QPoint(shift, shift), glyph_);
    // The caption ends against the picture. Where the faces of this system
    // draw it wider than the room left of the picture, its leading blanks
    // give way first and then its size, so that it is never cut off.
    const QRect room = captionRect().adjusted(2, 0, 0, 0);
    QString caption = text();
    QFont face = font();
    if (QFontMetrics(face).horizontalAdvance(caption) > room.width()) {
        while (caption.startsWith(QLatin1Char(' ')))
            caption.remove(0, 1);
        // The face shrinks one pixel at a time and never below 8. A face set in points has
        // pixelSize -1, so it keeps its size.
        while (QFontMetrics(face).horizontalAdvance(caption) > room.width() && face.pixelSize() > 8)
            face.setPixelSize(face.pixelSize() - 1);
    }
    painter.setFont(face);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(room.translated(shift, shift), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, caption);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
