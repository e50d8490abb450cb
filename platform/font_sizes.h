#pragma once

#include <QFont>
#include <QString>

// Fonts are asked for in three ways: by character height in pixels (the
// height of the letters without internal leading), by cell height in pixels
// (ascent plus descent), or by size in points.
QFont fontByCharHeight(const QString &family, int pixels, bool bold = false);
QFont fontByCellHeight(const QString &family, int pixels, bool bold = false);
QFont fontByPoints(const QString &family, int points, bool bold = false);
