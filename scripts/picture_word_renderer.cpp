/*
 * Paints a rectangle of the canvas white before a picture-drawn word goes on it.
 */
#include "scripts/picture_word_renderer.h"

#include "core/glyph_canvas.h"

void ClearPanel(GlyphCanvas &canvas, const EdgeRect &area)
{
    canvas.setBrushColor(Qt::white);
    canvas.fillRect(area);
}
