#pragma once

#include <QList>
#include <QString>

// `value` in fixed-point notation with `fractionDigits` decimals (0..18; the
// number is first taken to 18 significant digits), a point as the decimal
// mark and no thousands separators; a value of 10^18 or more in scientific
// notation. Ties round to even. Not-a-number and the infinities give "".
QString formatLedValue(long double value, int fractionDigits);

// What the cells of an LED display show.
constexpr int kBlankCell = -1;
struct LedCells {
    // One entry per cell: a figure of the digit images (0..9 or the minus)
    // or kBlankCell.
    QList<int> glyphs;
    // The decimal mark stands after this cell (1-based); 0 for none.
    int markAfter = 0;
    friend bool operator==(const LedCells &, const LedCells &) = default;
};

// The cells of a display of `numDigits` digits showing `value` with
// `fractionDigits` decimals. The number is padded with zeros in front to
// fill the cells; without leading zeros, the zeros in front of the first
// other digit are left blank (0 shows as empty cells). A negative number
// puts its minus in front of its first shown digit and keeps the units
// digit; a number that does not fit, or a text that is no number, shows a
// minus in every cell. A display without cells shows nothing.
LedCells ledCells(long double value, int fractionDigits, int numDigits, bool leadingZeros);

// Where the digit images of a display stand.
struct LedCellPlaces {
    int cellWidth = 0; // control width div the number of digits
    int top = 0;       // of every digit image: centred in the height
    int firstLeft = 0; // of the first digit image: centred in its cell
    // The left edge of the digit image in cell `cell`, counted from 0.
    int left(int cell) const { return firstLeft + cell * cellWidth; }
    friend bool operator==(const LedCellPlaces &, const LedCellPlaces &) = default;
};
// Without a cell of at least one pixel there are no places (cellWidth 0).
LedCellPlaces ledCellPlaces(int controlWidth, int controlHeight, int numDigits, int digitWidth, int digitHeight);
