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
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    const int shift = isDown() ? 1 : 0;
    if (!glyph_.isNull())
        painter.drawPixmap(glyphRect().topLeft() + QPoint(shift, shift), glyph_);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(captionRect().translated(shift, shift), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
