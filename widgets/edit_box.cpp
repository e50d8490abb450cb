#include "widgets/edit_box.h"

#include <QEvent>
#include <QFontMetrics>

namespace {

// The box's frame and the text's margin, above and below the text's cell.
constexpr int kFrameAndMargin = 4;

} // namespace

EditBox::EditBox(QWidget *parent) : QLineEdit(parent) {}

int EditBox::heightFor(const QFont &font)
{
    return QFontMetrics(font).height() + 2 * kFrameAndMargin;
}

void EditBox::setAutoSize(bool on)
{
    autoSize_ = on;
    adjustHeight();
}

void EditBox::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        adjustHeight();
}

void EditBox::adjustHeight()
{
    if (autoSize_)
        resize(width(), heightFor(font()));
}
