#pragma once

#include "widgets/canvas_shapes.h"

#include <QList>

// Where the first LED of a bar meter stands: at the top (mdDown), the right
// (mdLeft), the left (mdRight) or the bottom (mdUp); the bar grows away from it.
enum TMeterDirection { mdDown, mdLeft, mdRight, mdUp };

// How many of n LEDs stand for `value` on a scale of `range`:
// n / (range / value), rounded with halves to even; 0 when the range or the
// value is 0 or below. With 10 LEDs on 0..100, 5 gives 0, 15 and 25 give 2,
// 35 gives 4. The value is not reduced by the scale's bottom, and a value
// above the range gives more than n.
int meterLedCount(int n, long long range, long long value);

// Everything that decides the look of a bar meter.
struct MeterFace {
    int width = 0; // of the control
    int height = 0;
    bool bevel = true; // a one-pixel frame takes the outer ring
    TMeterDirection direction = mdRight;
    int numDigits = 0; // LEDs
    int min = 0;
    int max = 0;
    int section2Value = 0;
    int section3Value = 0;
    int shown = 0; // the value the bar shows
    int peak = 0;
    bool peakHold = false;
    bool singleLed = false;
};

struct MeterLed {
    EndBox box;      // outlined in the border colour, filled by section and state
    int section = 1; // 1..3
    bool lit = false;
    friend bool operator==(const MeterLed &, const MeterLed &) = default;
};

// The LEDs of the meter from the starting end on, inside the frame. A bar
// that runs left or right gives each LED (width - 2 frame) / n columns and one
// more for its outline, so that neighbours share an outline column; a bar
// that runs up or down stacks LEDs of (height - 2 frame) / n rows. A meter
// without LEDs, or whose LEDs would be less than a pixel long, has none to
// draw.
QList<MeterLed> meterLeds(const MeterFace &face);
