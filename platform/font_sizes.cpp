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
    // Points are counted on a screen of 96 pixels per inch, whatever the
    // screen at hand reports, so that words keep their size in pixels.
    return fontByCharHeight(family, (std::max(1, points) * 96 + 36) / 72, bold);
}
