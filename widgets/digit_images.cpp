/*
 * Caches one image per glyph for the last look, rebuilding every glyph when the look changes.
 */
#include "widgets/digit_images.h"

const QImage &DigitImages::image(const DigitLook &look, int glyph)
{
    static const QImage none;
    if (!built_ || !(look == look_))
        rebuild(look);
    // Checked after the rebuild, so an invalid glyph with a new look still rebuilds, then gets the
    // empty image.
    if (glyph < 0 || glyph >= kGlyphCount)
        return none;
    return images_[glyph];
}

void DigitImages::rebuild(const DigitLook &look)
{
    for (int glyph = 0; glyph < kGlyphCount; ++glyph)
        images_[glyph] = paintDigit(look, glyph);
    look_ = look;
    built_ = true;
    ++builds_;
}
