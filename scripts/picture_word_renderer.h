#pragma once

#include "app/edge_rect.h"

#include <string_view>

class GlyphCanvas;

// Paints the area where picture-drawn words go white, and keeps it for the
// next clearing.
void ClearPanel(GlyphCanvas &canvas, const EdgeRect &area);

// A word of a picture-drawn script as two plain lines on the cleared area:
// the English word bold, 32 pixels high, at (38, 12), the stored word below
// it at (38, 56), 24 pixels high. Stands in for the glyph renderers of those
// scripts.
void DrawWordOnPicture(std::string_view english, std::string_view foreign, const EdgeRect &area, GlyphCanvas &canvas);
