/*
 * Turns a value into what each cell of an LED display shows, and works out where the cells stand.
 * formatLedValue gives the digit text. ledCells strips the sign and point from it, pads it with
 * zeros to the cell count, blanks leading zeros when asked, and puts back the minus and the mark
 * position. ledCellPlaces divides the width among the digits and centres their images.
 */
#include "widgets/led_display_layout.h"

#include "widgets/seven_segment.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

QString formatLedValue(long double value, int fractionDigits)
{
    if (!std::isfinite(value))
        return {};
    const int decimals = std::clamp(fractionDigits, 0, 18);
    char buffer[128];
    // 18 significant digits first.
    std::snprintf(buffer, sizeof buffer, "%.17Le", value);
    const long double significant = std::strtold(buffer, nullptr);
    if (std::fabs(significant) >= 1e18L) {
        // Scientific text holds an E and a sign, which ledCells rejects as no number, showing a
        // minus in every cell.
        std::snprintf(buffer, sizeof buffer, "%.17LE", significant);
        return QString::fromLatin1(buffer);
    }
    std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, significant);
    return QString::fromLatin1(buffer);
}

namespace {

// A number the cells cannot hold.
LedCells unshowable(int numDigits)
{
    LedCells cells;
    cells.glyphs.fill(kMinusGlyph, numDigits);
    return cells;
}

} // namespace

LedCells ledCells(long double value, int fractionDigits, int numDigits, bool leadingZeros)
{
    if (numDigits <= 0)
        return {};
    QString text = formatLedValue(value, fractionDigits);
    bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const bool hasMark = point >= 0;
    int fractionCount = 0;
    if (hasMark) {
        fractionCount = static_cast<int>(text.size() - point - 1);
        text.remove(point, 1);
    }
    bool allZero = true;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return unshowable(numDigits);
        allZero = allZero && c == QLatin1Char('0');
    }
    if (allZero)
        negative = false; // -0 and what rounds to it show as 0
    // e.g. 6 cells hold -12345 but not -123456, whose six digits leave no cell for the minus.
    const int room = numDigits - (negative ? 1 : 0);
    if (text.size() > room)
        return unshowable(numDigits);
    text = QString(room - text.size(), QLatin1Char('0')) + text;

    LedCells cells;
    cells.glyphs.reserve(numDigits);
    for (const QChar c : text)
        cells.glyphs.append(c.unicode() - '0');
    int blanks = 0;
    if (!leadingZeros) {
        // A negative number keeps its units digit, so that its minus stands
        // before a figure.
        const int limit = negative ? room - fractionCount - 1 : room;
        while (blanks < limit && cells.glyphs[blanks] == 0)
            cells.glyphs[blanks++] = kBlankCell;
    }
    if (negative)
        cells.glyphs.insert(blanks, kMinusGlyph);
    if (hasMark)
        cells.markAfter = numDigits - fractionCount;
    return cells;
}

LedCellPlaces ledCellPlaces(int controlWidth, int controlHeight, int numDigits, int digitWidth, int digitHeight)
{
    // e.g. 5 pixels for 6 digits gives no places.
    if (numDigits <= 0 || controlWidth / numDigits < 1)
        return {};
    LedCellPlaces places;
    places.cellWidth = controlWidth / numDigits;
    // In 64 bits, so that no digit size overflows; halves truncate toward 0.
    places.top = static_cast<int>((static_cast<long long>(controlHeight) - digitHeight) / 2);
    places.firstLeft = static_cast<int>((static_cast<long long>(places.cellWidth) - digitWidth) / 2);
    return places;
}
