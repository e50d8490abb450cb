#include "platform/font_sizes.h"

#include <QFontMetrics>

QFont fontByCharHeight(const QString &family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(std::max(1, pixels));
    font.setBold(bold);
    return font;
}

QFont fontByCellHeight(const QString &family, int pixels, bool bold)
{
    // The largest pixel size whose cell (ascent + descent) fits the height.
    QFont font = fontByCharHeight(family, pixels, bold);
    for (int size = pixels; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= pixels)
            break;
    }
    return font;
}

QFont fontByPoints(const QString &family, int points, bool bold)
{
    QFont font(family);
    font.setPointSize(std::max(1, points));
    font.setBold(bold);
    return font;
}
