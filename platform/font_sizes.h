#pragma once

#include <QFont>
#include <QString>

// Fonts are asked for in three ways: by character height in pixels (the
// height of the letters without internal leading), by cell height in pixels
// (ascent plus descent, internal leading included), or by size in points,
// which is a character height of points * 96 / 72 pixels. A glyph drawn with
// its cell's top-left corner at (x, y) has its baseline at y + ascent.
//
// A cell height is found by measuring the face: once per face, height and
// boldness in a run, shared by every caller (the result is kept until the
// fonts of the system change). Use from the window thread only.
QFont fontByCharHeight(const QString &family, int pixels, bool bold = false);
QFont fontByCellHeight(const QString &family, int pixels, bool bold = false);
QFont fontByPoints(const QString &family, int points, bool bold = false);

// `font` at the largest pixel size, from its own down to `smallest`, at
// which `sample` is at most `width` pixels wide; `smallest` when none is.
QFont narrowedToWidth(QFont font, const QString &sample, int width, int smallest);
