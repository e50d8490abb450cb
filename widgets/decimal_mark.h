#pragma once

#include "widgets/canvas_shapes.h"

#include <QPolygon>

#include <optional>

// The shape of the decimal mark of an LED display.
enum TDecSeparator { dsApostrophe, dsComma, dsDoublePoint, dsHyphen, dsNone, dsPoint, dsSemicolon };

// The parts of a decimal mark, each filled with the lit colour and outlined
// with a one-pixel line, drawn in this order.
struct DecimalMarkParts {
    std::optional<EndBox> upperDot; // ellipse (colon and semicolon)
    std::optional<QPolygon> tail;   // apostrophe, comma and semicolon
    std::optional<EndBox> dot;      // ellipse
    std::optional<EndBox> bar;      // rectangle (hyphen)
};

// Where the mark goes.
struct DecimalMarkPlace {
    int nextLeft = 0; // left edge of the digit image after the mark
    int digitTop = 0; // top of the digit images
    int controlHeight = 0;
    int digitWidth = 0;
    int digitHeight = 0;
    int lineWidth = 0;
    int cellWidth = 0;
};

// The mark of `kind`: its dots are lineWidth + 1 pixels across and stand
// six pixels left of the next digit image; a point and a comma sit on the
// digits' baseline, an apostrophe at their top, the two dots of a colon or
// semicolon at a third and two thirds of the control's height, and a
// hyphen is a bar two thirds of the gap between two digit images wide,
// centred in the gap and in the control's height. dsNone has no parts.
DecimalMarkParts decimalMark(TDecSeparator kind, const DecimalMarkPlace &place);
