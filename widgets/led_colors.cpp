/*
 * Converts between RGB and hue, lightness and saturation so that meterUnlitColor can scale only
 * the lightness, and blends colours in ninths. toByte and blendColor round with roundHalfEven and
 * clamp each channel to 0..255.
 */
#include "widgets/led_colors.h"

#include "widgets/half_even.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct Hls {
    long double hue = 0;        // 0..1, red at 0, then yellow, green, cyan, blue, magenta
    long double lightness = 0;  // 0..1
    long double saturation = 0; // 0..1
};

Hls toHls(long double r, long double g, long double b)
{
    const long double top = std::max({r, g, b});
    const long double bottom = std::min({r, g, b});
    Hls hls;
    hls.lightness = (top + bottom) / 2;
    if (top == bottom)
        return hls; // a grey: hue and saturation 0
    const long double delta = top - bottom;
    // e.g. pure red (1, 0, 0): lightness 0.5, delta 1, saturation 1 / (1 + 0) = 1.
    hls.saturation = hls.lightness <= 0.5L ? delta / (top + bottom) : delta / (2 - top - bottom);
    long double sector;
    if (r == top)
        sector = (g - b) / delta;
    else if (g == top)
        sector = 2 + (b - r) / delta;
    else
        sector = 4 + (r - g) / delta;
    hls.hue = sector / 6;
    // A top red with blue above green gives a negative sector; adding 1 puts the hue back in 0..1.
    if (hls.hue < 0)
        hls.hue += 1;
    return hls;
}

// The corners of the cube (-1..1 per channel) that the hue runs through,
// from red round to red.
constexpr std::array<std::array<int, 3>, 7> kHueCorners = {{
    {1, -1, -1}, // red
    {1, 1, -1},  // yellow
    {-1, 1, -1}, // green
    {-1, 1, 1},  // cyan
    {-1, -1, 1}, // blue
    {1, -1, 1},  // magenta
    {1, -1, -1}, // red again
}};

std::array<long double, 3> fromHls(const Hls &hls)
{
    const long double sixths = hls.hue * 6;
    int sector = static_cast<int>(std::floor(sixths));
    long double fraction = sixths - sector;
    // Hue 1 would give sector 6, which has no next corner in the table, so it is read as sector 0.
    if (sector < 0 || sector > 5) { // hue 1 is red again
        sector = 0;
        fraction = 0;
    }
    std::array<long double, 3> channels{};
    for (int c = 0; c < 3; ++c) {
        const long double from = kHueCorners[sector][c];
        const long double to = kHueCorners[sector + 1][c];
        // v is the channel's offset in -1..1 scaled by saturation; e.g. red at lightness 0.5 gives
        // 0.5 * (1 + 1) = 1 for red and 0.5 * (1 - 1) = 0 for green and blue.
        const long double v = (from + (to - from) * fraction) * hls.saturation;
        const long double l = hls.lightness;
        const long double value = l <= 0.5L ? l * (1 + v) : l + (1 - l) * v;
        channels[c] = std::clamp(value, 0.0L, 1.0L);
    }
    return channels;
}

int toByte(long double fraction)
{
    return std::clamp(roundHalfEven(fraction * 255), 0, 255);
}

} // namespace

QColor meterUnlitColor(const QColor &lit, int contrast)
{
    const QColor rgb = lit.toRgb();
    Hls hls = toHls(rgb.red() / 255.0L, rgb.green() / 255.0L, rgb.blue() / 255.0L);
    // e.g. lime at contrast 6: lightness 0.5 * 4 / 10 = 0.2, so green comes out 0.2 * 2 = 0.4, or
    // 102.
    hls.lightness = hls.lightness * (static_cast<long double>(10 - contrast) / 10);
    const auto channels = fromHls(hls);
    return QColor(toByte(channels[0]), toByte(channels[1]), toByte(channels[2]));
}

QColor blendColor(const QColor &from, const QColor &to, int k)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    const auto channel = [k](int x, int y) {
        // e.g. 255 toward 0 at k 6: 255 + round(-255 / 9 * 6) = 255 - 170 = 85.
        return std::clamp(x + roundHalfEven(static_cast<long double>(y - x) / 9 * k), 0, 255);
    };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}
