#pragma once

#include <QColor>

// How much darker an unlit LED is than a lit one, 0..9.
constexpr int kMinContrast = 0;
constexpr int kMaxContrast = 9;
inline bool isContrast(int contrast)
{
    return contrast >= kMinContrast && contrast <= kMaxContrast;
}

// The unlit colour of a bar-meter LED whose lit colour is `lit`: the colour's
// lightness in the hue-lightness-saturation model is multiplied by
// (10 - contrast) / 10, hue and saturation are kept, and each channel is
// rounded to 0..255 with halves to even. Contrast 0 keeps the colour, 5
// halves its lightness (red gives red 128, white grey 128), 9 leaves a tenth.
QColor meterUnlitColor(const QColor &lit, int contrast);

// The colour k ninths of the way from `from` to `to`, channel by channel:
// from + round((to - from) / 9 * k), halves to even. k 0 gives `from`, 9
// gives `to`. The numeric display dims its unlit segments this way.
QColor blendColor(const QColor &from, const QColor &to, int k);
