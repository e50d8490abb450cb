/*
 * Fills the English and foreign boxes with a Latin-alphabet pair, both in Times New Roman at 40
 * pixels.
 */
#include "scripts/plain_renderer.h"

#include "core/glyph_canvas.h"

#include <string>

void ShowPlainWord(std::string_view english, std::string_view foreign, WordBoxes &boxes)
{
    boxes.english.setFont(QStringLiteral("Times New Roman"), {FontSize::CellPixels, 40});
    boxes.english.setText("  " + std::string(english));
    boxes.foreign.setFont(QStringLiteral("Times New Roman"), {FontSize::CellPixels, 40});
    // Shown on every call, so the box appears even if it was hidden before.
    boxes.foreign.setVisible(true);
    boxes.foreign.setText("  " + std::string(foreign));
}
