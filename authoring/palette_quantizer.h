#pragma once

#include "authoring/bmp_file.h"

#include <QImage>
#include <QRgb>
#include <QVector>

// Reduces a picture to 16 colours. The palette holds `fixedColours` (for
// example the marker badge colour, so that it stays exact) and colours found
// by median cut and refined by k-means over the picture's colour histogram,
// weighted by how often each colour occurs. Pixels take the nearest palette
// colour; with `dither` an ordered 4 x 4 dither softens the steps of shaded
// areas. Fully deterministic: the same picture gives the same palette and
// indices. Palette entries are sorted by brightness.
IndexedPicture QuantizeTo16(const QImage &image, const QVector<QRgb> &fixedColours, bool dither);
