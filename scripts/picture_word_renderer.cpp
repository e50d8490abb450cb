#include "scripts/picture_word_renderer.h"

#include "platform/glyph_canvas.h"

void ClearPanel(GlyphCanvas &canvas, const EdgeRect &area)
{
    canvas.setBrushColor(Qt::white);
    canvas.fillRect(area);
}

void DrawWordOnPicture(std::string_view english, std::string_view foreign, const EdgeRect &area, GlyphCanvas &canvas)
{
    ClearPanel(canvas, area);
    canvas.setBrushClear(true);
    canvas.setFontName(QStringLiteral("Times New Roman"));
    canvas.setFontHeight(32);
    canvas.setFontBold(true);
    canvas.textOut(38, 12, english);
    canvas.setFontHeight(24);
    canvas.setFontBold(false);
    canvas.textOut(38, 56, foreign);
}
