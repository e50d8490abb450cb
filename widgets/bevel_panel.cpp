#include "widgets/bevel_panel.h"

#include <QPainter>

#include <algorithm>

namespace {

// `width` rings inward from `rect`'s edge: each ring's top row and left
// column in `top`, its right column and bottom row (with the top-right and
// bottom-left corners) in `bottom`. Returns what is left inside.
QRect frame3D(QPainter &painter, QRect rect, const QColor &top, const QColor &bottom, int width)
{
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, 1), top);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - 1), top);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottom);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottom);
        rect.adjust(1, 1, -1, -1);
    }
    return rect;
}

} // namespace

BevelPanel::BevelPanel(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void BevelPanel::setBevelOuter(BevelKind kind)
{
    outer_ = kind;
    update();
}

void BevelPanel::setBevelInner(BevelKind kind)
{
    inner_ = kind;
    update();
}

void BevelPanel::setBevelWidth(int pixels)
{
    bevelWidth_ = std::max(0, pixels);
    update();
}

void BevelPanel::setBorderWidth(int pixels)
{
    borderWidth_ = std::max(0, pixels);
    update();
}

void BevelPanel::setSingleBorder(bool single)
{
    singleBorder_ = single;
    update();
}

QRect BevelPanel::inside() const
{
    int edge = singleBorder_ ? 2 : 0;
    edge +=
        (outer_ != BevelKind::None ? bevelWidth_ : 0) + borderWidth_ + (inner_ != BevelKind::None ? bevelWidth_ : 0);
    return rect().adjusted(edge, edge, -edge, -edge);
}

void BevelPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor face = palette().color(QPalette::Window);
    auto ring = [&](QRect r, BevelKind kind) {
        if (kind == BevelKind::None)
            return r;
        const bool raised = kind == BevelKind::Raised;
        return frame3D(painter, r, raised ? light : dark, raised ? dark : light, bevelWidth_);
    };
    QRect r = rect();
    if (singleBorder_) {
        // The sunken edge of a box: shadow and light outside, the darkest
        // shade and the face inside.
        r = frame3D(painter, r, dark, light, 1);
        r = frame3D(painter, r, palette().color(QPalette::Shadow), palette().color(QPalette::Midlight), 1);
    }
    r = ring(r, outer_);
    r = frame3D(painter, r, face, face, borderWidth_);
    ring(r, inner_);
}
