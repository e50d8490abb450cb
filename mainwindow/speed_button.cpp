#include "mainwindow/speed_button.h"

#include <QBitmap>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

SpeedButton::SpeedButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::setMargin(int margin)
{
    margin_ = margin;
    update();
}

void SpeedButton::setSpacing(int spacing)
{
    spacing_ = spacing;
    update();
}

void SpeedButton::setGlyph(const QPixmap &glyph)
{
    glyph_ = glyph;
    shownGlyph_ = glyph;
    if (!glyph.isNull()) {
        const QImage image = glyph.toImage();
        const QColor transparent = image.pixelColor(0, image.height() - 1);
        shownGlyph_.setMask(glyph.createMaskFromColor(transparent, Qt::MaskInColor));
    }
    update();
}

QSize SpeedButton::sizeHint() const
{
    return {232, 40};
}

void SpeedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    option.features = QStyleOptionButton::None;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    const QRect area = rect();
    const int shift = isDown() ? 1 : 0;
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    const int glyphWidth = shownGlyph_.isNull() ? 0 : shownGlyph_.width();
    const int gap = (glyphWidth > 0 && !text().isEmpty()) ? std::max(spacing_, 0) : 0;

    int glyphLeft;
    int textLeft;
    if (margin_ < 0) {
        const int total = glyphWidth + gap + textWidth;
        glyphLeft = (area.width() - total) / 2;
        textLeft = glyphLeft + glyphWidth + gap;
    } else {
        glyphLeft = margin_;
        textLeft = glyphLeft + glyphWidth + gap;
    }
    if (!shownGlyph_.isNull())
        painter.drawPixmap(glyphLeft + shift, (area.height() - shownGlyph_.height()) / 2 + shift, shownGlyph_);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(QRect(textLeft + shift, shift, area.width() - textLeft, area.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}
