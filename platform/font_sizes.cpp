#include "platform/font_sizes.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>

#include <algorithm>
#include <functional>

namespace {

// The largest size from `from` down to `smallest` for which `fits` holds,
// or `smallest`; `fits` grows false with the size. Each size tried makes a
// font engine, so the search starts from what one measurement at `from`
// predicts for a measure that grows in step with the size, then steps by one.
int largestFitting(int from, int smallest, int measureAtFrom, int limit, const std::function<bool(int)> &fits)
{
    if (measureAtFrom <= limit || from <= smallest)
        return from;
    int size = std::clamp(static_cast<int>(static_cast<long long>(from) * limit / std::max(measureAtFrom, 1)),
                          smallest, from - 1);
    if (fits(size)) {
        while (size + 1 < from && fits(size + 1))
            ++size;
        return size;
    }
    while (size > smallest && !fits(size - 1))
        --size;
    return std::max(size - 1, smallest);
}

struct CellKey {
    QString family;
    int pixels;
    bool bold;
    friend bool operator==(const CellKey &, const CellKey &) = default;
};

size_t qHash(const CellKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.family, key.pixels, key.bold);
}

// The cell-height fonts worked out in this run. Forgotten when fonts are
// added or removed, since the face a family name resolves to may change.
QHash<CellKey, QFont> &cellFonts()
{
    static QHash<CellKey, QFont> fonts;
    static bool watching = false;
    if (!watching && qGuiApp) {
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { fonts.clear(); });
        QObject::connect(qGuiApp, &QObject::destroyed, [] {
            fonts.clear();
            watching = false;
        });
        watching = true;
    }
    return fonts;
}

QFont searchByCellHeight(const QString &family, int pixels, bool bold)
{
    // The largest pixel size whose cell (ascent + descent) fits the height.
    QFont font = fontByCharHeight(family, pixels, bold);
    if (pixels <= 1)
        return font;
    auto cellAt = [&font](int size) {
        font.setPixelSize(size);
        return QFontMetrics(font).height();
    };
    const int size = largestFitting(pixels, 2, cellAt(pixels), pixels, [&](int s) { return cellAt(s) <= pixels; });
    font.setPixelSize(size);
    return font;
}

} // namespace

QFont fontByCharHeight(const QString &family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(std::max(1, pixels));
    font.setBold(bold);
    return font;
}

QFont fontByCellHeight(const QString &family, int pixels, bool bold)
{
    QHash<CellKey, QFont> &fonts = cellFonts();
    const CellKey key{family, pixels, bold};
    auto found = fonts.constFind(key);
    if (found != fonts.constEnd())
        return *found;
    const QFont font = searchByCellHeight(family, pixels, bold);
    if (qGuiApp)
        fonts.insert(key, font);
    return font;
}

QFont fontByPoints(const QString &family, int points, bool bold)
{
    // Points are counted on a screen of 96 pixels per inch, whatever the
    // screen at hand reports, so that words keep their size in pixels.
    return fontByCharHeight(family, (std::max(1, points) * 96 + 36) / 72, bold);
}

QFont narrowedToWidth(QFont font, const QString &sample, int width, int smallest)
{
    const int from = font.pixelSize();
    if (from <= smallest)
        return font;
    auto widthAt = [&](int size) {
        font.setPixelSize(size);
        return QFontMetrics(font).horizontalAdvance(sample);
    };
    const int size = largestFitting(from, smallest, widthAt(from), width, [&](int s) { return widthAt(s) <= width; });
    font.setPixelSize(size);
    return font;
}
