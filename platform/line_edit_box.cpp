#include "platform/line_edit_box.h"

#include "platform/font_sizes.h"
#include "platform/glyph_text.h"

#include <QLineEdit>

QFont LineEditBox::fontFor(const QString &face, FontSize size)
{
    return size.unit == FontSize::Points ? fontByPoints(face, size.value) : fontByCellHeight(face, size.value);
}

void LineEditBox::setFont(const QString &face, FontSize size)
{
    edit_->setFont(fontFor(face, size));
}

void LineEditBox::setText(std::string_view bytes)
{
    edit_->setText(glyphText(edit_->font(), bytes));
}

void LineEditBox::setVisible(bool visible)
{
    edit_->setVisible(visible);
}
