/*
 * Works out where each part of a decimal mark goes from the display's measures, returning boxes
 * and a polygon without drawing anything.
 */
#include "widgets/decimal_mark.h"

#include "widgets/half_even.h"

DecimalMarkParts decimalMark(TDecSeparator kind, const DecimalMarkPlace &place)
{
    const int x = place.nextLeft;
    const int y = place.digitTop;
    const int d = place.controlHeight;
    const int h = place.digitHeight;
    const int l = place.lineWidth;
    // Every dot starts six pixels left of the next digit and is l + 1 pixels across, its end
    // corner one past that.
    const int left = x - 6;
    const auto dotAt = [left, l](int top) { return EndBox{left, top, left + l + 1, top + l + 1}; };

    DecimalMarkParts parts;
    if (kind == dsDoublePoint || kind == dsSemicolon)
        parts.upperDot = dotAt((d - 4) / 3 + y - 2);

    int top = 0;
    switch (kind) {
    case dsApostrophe:
        top = y;
        break;
    case dsComma:
        // A comma's dot sits l higher than a point's, so that its tail, reaching top + 2l, ends on
        // the digits' last row.
        top = h + y - 2 * l - 1;
        break;
    case dsDoublePoint:
    case dsSemicolon:
        top = 2 * (d - 4) / 3 + y - 2;
        break;
    case dsPoint:
        // The dot's last row, top + l, is h + y - 1, the digits' bottom row.
        top = h + y - l - 1;
        break;
    case dsHyphen:
    case dsNone:
        // The hyphen is centred in the control's height alone, without the digits' top.
        top = (d - l) / 2;
        break;
    }

    if (kind == dsApostrophe || kind == dsComma || kind == dsSemicolon)
        parts.tail = QPolygon(
            {QPoint(left + l / 2, top + l / 2), QPoint(left + l, top + l / 2), QPoint(left + l / 2, top + 2 * l)});
    if (kind == dsApostrophe || kind == dsComma || kind == dsDoublePoint || kind == dsPoint || kind == dsSemicolon)
        parts.dot = dotAt(top);
    if (kind == dsHyphen) {
        const int gap = place.cellWidth - place.digitWidth;
        // A gap of 9 gives a 6-pixel bar from x - 8; a gap of 4 gives 8/3 rounded to 3, from x -
        // 4.
        const int barWidth = roundHalfEven(static_cast<long double>(gap) / 3 * 2);
        const int barLeft = x - gap + (gap - barWidth) / 2;
        parts.bar = EndBox{barLeft, top, barLeft + barWidth, top + l + 1};
    }
    return parts;
}
