/*
 * Works out the boxes of a bar meter's LEDs and which of them are lit. meterLedCount scales a
 * value on the meter's range to a count of LEDs. meterLeds uses it for the shown value, the peak
 * and the two section starts, then places each LED from the starting end in the meter's direction.
 */
#include "widgets/led_meter_layout.h"

#include "widgets/half_even.h"

#include <algorithm>

int meterLedCount(int n, long long range, long long value)
{
    if (range <= 0 || value <= 0)
        return 0;
    // Range units per LED; dividing n by it gives n * value / range. With 10 LEDs on a range of
    // 100 and a value of 45, this gives 4.5, which rounds to 4.
    const long double perLed = static_cast<long double>(range) / static_cast<long double>(value);
    return roundHalfEven(static_cast<long double>(n) / perLed);
}

QList<MeterLed> meterLeds(const MeterFace &face)
{
    const int n = face.numDigits;
    if (n <= 0)
        return {};
    const int b = face.bevel ? 1 : 0;
    const bool across = face.direction == mdLeft || face.direction == mdRight;
    // 64-bit, so that no size or scale overflows.
    const long long w =
        across ? (static_cast<long long>(face.width) - 2 * b) / n : static_cast<long long>(face.width) - 2 * b - 1;
    const long long h =
        across ? static_cast<long long>(face.height) - 2 * b : (static_cast<long long>(face.height) - 2 * b) / n;
    if (w < 1 || h < 1)
        return {};

    const long long range = static_cast<long long>(face.max) - face.min;
    const int lit = meterLedCount(n, range, face.shown);
    // The count becomes the index of the top LED the peak reaches. A count of 0 gives -1, and the
    // peak test below needs an index above 0.
    const int peakLed = meterLedCount(n, range, face.peak) - 1;
    const int s2 = meterLedCount(n, range, face.section2Value);
    const int s3 = meterLedCount(n, range, face.section3Value);

    QList<MeterLed> leds;
    leds.reserve(n);
    for (int i = 0; i < n; ++i) {
        MeterLed led;
        // With singleLed, only the topmost lit LED is on. Above the lit ones, only the held peak
        // LED can light.
        if (i < lit)
            led.lit = !face.singleLed || i == lit - 1;
        else
            led.lit = face.peakHold && peakLed > 0 && i == peakLed;
        // With 10 LEDs on 0..100 and sections at 75 and 90, s2 = 8 (7.5 rounded to even) and s3 =
        // 9. LEDs 0..7 are section 1, 8 is section 2 and 9 is section 3.
        led.section = i < s2 ? 1 : i < s3 ? 2 : 3;
        long long x = b;
        long long y = b;
        switch (face.direction) {
        case mdRight:
            x = b + i * w;
            break;
        case mdLeft:
            // Counted back from the right edge: with a width of 100, a frame and w = 9, LED 0 has
            // x = 89 and ends at 99.
            x = face.width - b - (i + 1) * w - 1;
            break;
        case mdUp:
            y = face.height - b - (i + 1) * h;
            break;
        case mdDown:
            y = b + i * h;
            break;
        }
        led.box =
            EndBox{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + w + 1), static_cast<int>(y + h)};
        leds.append(led);
    }
    return leds;
}
