#pragma once

// The fonts of known glyph shapes that make_test_fonts.py (beside this file)
// makes at build time: every glyph a filled rectangle in a square cell, set
// in sixths of the cell. See the script for which code has which shape.

#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QRect>
#include <QString>

namespace testfonts {

// Where a glyph's rectangle lies in its cell, in sixths: left, top, right, bottom.
struct Shape {
    int left, top, right, bottom;
};
inline constexpr Shape kFull{0, 0, 6, 6};
inline constexpr Shape kLeft{0, 0, 2, 6};
inline constexpr Shape kRight{4, 0, 6, 6};
inline constexpr Shape kTop{0, 0, 6, 2};
inline constexpr Shape kBottom{0, 4, 6, 6};
inline constexpr Shape kCentre{2, 2, 4, 4};

// The pixels a glyph of `shape` covers when its square, `size` pixels on a
// side, has its top-left corner at `at`.
inline QRect glyphRect(Shape shape, QPoint at, int size)
{
    const int unit = size / 6;
    return QRect(QPoint(at.x() + shape.left * unit, at.y() + shape.top * unit),
                 QPoint(at.x() + shape.right * unit - 1, at.y() + shape.bottom * unit - 1));
}

// Registers every font of the set with Qt, once per program. Empty when all
// are there, else what went wrong.
inline QString registerTestFonts()
{
    static const QString failure = [] {
        const QDir dir(QStringLiteral(VOCARAMA_TEST_FONTS));
        const QStringList files = dir.entryList({QStringLiteral("*.ttf")}, QDir::Files);
        if (files.isEmpty())
            return QStringLiteral("no test fonts in ") + dir.path();
        for (const QString &file : files)
            if (QFontDatabase::addApplicationFont(dir.filePath(file)) < 0)
                return QStringLiteral("Qt refused the test font ") + dir.filePath(file);
        return QString();
    }();
    return failure;
}

// The bounding box of the dark pixels of `image` inside `area`: those drawn
// at least half black, so that the grey fringe antialiasing may leave beside
// an edge does not count.
inline QRect inkIn(const QImage &image, QRect area)
{
    QRect bounds;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace testfonts
