#pragma once

#include "authoring/bmp_file.h"

#include <QImage>
#include <QRgb>
#include <QVector>

// Reduces a picture to 16 colours with libimagequant, the `fixed` colours
// kept exact, with Floyd-Steinberg dithering of the given strength (0: none,
// 1: full). Throws std::runtime_error when the library fails.
IndexedPicture QuantizeWithImageQuant(const QImage &picture, const QVector<QRgb> &fixed, float dither);
