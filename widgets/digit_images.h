#pragma once

#include "widgets/seven_segment.h"

#include <QImage>

#include <array>

// The prepared image of every figure an LED display shows, for one look.
// Asking for an image with another look rebuilds all of them first; the
// same look hands out the images already made, so a display paints by
// copying and builds only when its look has changed.
class DigitImages {
public:
    const QImage &image(const DigitLook &look, int glyph);
    // How often the images have been built, for those who watch the cost.
    int builds() const { return builds_; }

private:
    void rebuild(const DigitLook &look);

    bool built_ = false;
    DigitLook look_;
    std::array<QImage, kGlyphCount> images_;
    int builds_ = 0;
};
