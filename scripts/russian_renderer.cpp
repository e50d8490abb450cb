/*
 * Shows English in Times New Roman and the Russian as Cyrillic font codes, sized by byte count.
 */
#include "scripts/russian_renderer.h"

#include "core/glyph_canvas.h"

#include <string>

void ShowRussian(std::string_view english, std::string_view russian, WordBoxes &boxes)
{
    boxes.english.setFont(QStringLiteral("Times New Roman"), {FontSize::CellPixels, 40});
    boxes.english.setText("  " + std::string(english));
    // For example, 20 bytes get 48 pixels and 21 bytes get 32.
    boxes.foreign.setFont(QStringLiteral("riraduri"), {FontSize::CellPixels, russian.size() <= 20 ? 48 : 32});
    boxes.foreign.setVisible(true);
    // Russian gets one leading blank, where English gets two.
    boxes.foreign.setText(" " + std::string(russian));
}
