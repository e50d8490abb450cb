/*
 * Draws a flat button whose frame shows only on hover or press: the enter and leave handlers keep
 * hovered_ in step with the pointer and request a repaint, and paintEvent chooses the bevel by the
 * pressed state first, hover second.
 */
#include "widgets/speed_button.h"

#include "widgets/bevel.h"

#include <QEnterEvent>
#include <QPainter>

namespace {

// The focus mark stands this far inside the button's edge.
constexpr int kFocusInset = 3;

} // namespace

SpeedButton::SpeedButton(QWidget *parent) : QPushButton(parent)
{
    setFlat(true);
    // Keeps the button from becoming a dialog's default when it takes focus.
    setAutoDefault(false);
}

void SpeedButton::enterEvent(QEnterEvent *event)
{
    hovered_ = true;
    update();
    QPushButton::enterEvent(event);
}

void SpeedButton::leaveEvent(QEvent *event)
{
    hovered_ = false;
    update();
    QPushButton::leaveEvent(event);
}

void SpeedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    if (isDown())
        paintBevel(painter, rect(), BevelKind::Lowered, light, dark);
    else if (hovered_)
        paintBevel(painter, rect(), BevelKind::Raised, light, dark);
    if (hasFocus()) {
        QPen dotted(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
        painter.setPen(dotted);
        // Trimming one more pixel on the right and bottom keeps the one-pixel pen's mark three
        // pixels inside every edge.
        painter.drawRect(rect().adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1));
    }
}
