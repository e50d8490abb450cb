#pragma once

#include "core/edge_rect.h"

#include <string_view>

class GlyphCanvas;

// Paints the area where picture-drawn words go white: each word starts from
// a clean area.
void ClearPanel(GlyphCanvas &canvas, const EdgeRect &area);
