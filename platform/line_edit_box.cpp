#include "platform/line_edit_box.h"

#include "platform/font_sizes.h"
#include "platform/glyph_text.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>

QFont LineEditBox::fontFor(const QFont &style, const QString &face, FontSize size)
{
    // The size is found for the face in the box's weight: a bold cell is
    // measured bold.
    const QFont sized = size.unit == FontSize::Points ? fontByPoints(face, size.value, style.bold())
                                                      : fontByCellHeight(face, size.value, style.bold());
    QFont font = style;
    font.setFamily(face);
    font.setPixelSize(sized.pixelSize());
    return font;
}

void LineEditBox::setFont(const QString &face, FontSize size)
{
    const QFont font = fontFor(edit_->font(), face, size);
    if (font == edit_->font()) {
        // A box hears of every font it is given, as on the old platform, so
        // that one that sizes itself to its font does so at every word.
        QEvent changed(QEvent::FontChange);
        QCoreApplication::sendEvent(edit_, &changed);
        return;
    }
    edit_->setFont(font);
}

void LineEditBox::setText(std::string_view bytes)
{
    edit_->setText(glyphText(edit_->font(), bytes));
}

void LineEditBox::setVisible(bool visible)
{
    edit_->setVisible(visible);
}
