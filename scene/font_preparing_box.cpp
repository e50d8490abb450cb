/*
 * Shapes text with a chosen font only to make that font do its loading work early, so that words
 * show later without waiting for it.
 */
#include "scene/font_preparing_box.h"

#include "platform/glyph_text.h"
#include "platform/line_edit_box.h"

#include <QFontMetrics>

void FontPreparingBox::setFont(const QString &face, FontSize size)
{
    font_ = LineEditBox::fontFor(face, size);
    glyphText(font_, {});
}

void FontPreparingBox::setText(std::string_view bytes)
{
    // The measured width is thrown away; the call is made only for the layout work it triggers.
    QFontMetrics(font_).horizontalAdvance(glyphText(font_, bytes));
}
