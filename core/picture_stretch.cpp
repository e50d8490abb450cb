#include "core/picture_stretch.h"

#include <QImage>
#include <QRect>

#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr QRgb kBlack = 0xff000000u;

// Source coordinate under the centre of target pixel `t` of `targetSize`.
int sourceAt(int t, int targetSize, int sourceStart, int sourceSize)
{
    const std::int64_t scaled = (2 * std::int64_t(t) + 1) * sourceSize / (2 * std::int64_t(targetSize));
    return sourceStart + static_cast<int>(scaled);
}

// The colours of an 8-bit picture's pixel values, as a conversion to 32-bit
// RGB gives them: opaque, values beyond the colour table black, and a grey
// ramp for a picture without a table.
std::array<QRgb, 256> colourLookup(const QImage &picture)
{
    std::array<QRgb, 256> lookup;
    const QList<QRgb> table = picture.colorTable();
    for (int i = 0; i < 256; ++i) {
        if (table.isEmpty())
            lookup[i] = qRgb(i, i, i);
        else
            lookup[i] = i < table.size() ? (table[i] | kBlack) : kBlack;
    }
    return lookup;
}

} // namespace

void StretchPicture(const QImage &picture, const QRect &source, QImage &target)
{
    if (target.isNull())
        return;
    if (target.format() != QImage::Format_RGB32)
        target = target.convertToFormat(QImage::Format_RGB32);
    if (source.isEmpty() || picture.isNull()) {
        target.fill(kBlack);
        return;
    }
    // 8-bit pictures are read through their colour table; 32-bit RGB ones
    // as they are; any other kind is converted first.
    const bool indexed = picture.format() == QImage::Format_Indexed8;
    const QImage pixels = indexed || picture.format() == QImage::Format_RGB32
                              ? picture
                              : picture.convertToFormat(QImage::Format_RGB32);
    const std::array<QRgb, 256> lookup = indexed ? colourLookup(pixels) : std::array<QRgb, 256>{};

    const int width = target.width();
    const int height = target.height();
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[x] = sourceAt(x, width, source.left(), source.width());
    // The source columns grow with x, so the target columns that fall inside
    // the picture are one run [inFrom, inTo); those outside it draw black.
    int inFrom = 0;
    while (inFrom < width && columns[inFrom] < 0)
        ++inFrom;
    int inTo = width;
    while (inTo > inFrom && columns[inTo - 1] >= pixels.width())
        --inTo;
    const int *column = columns.data();

    for (int y = 0; y < height; ++y) {
        QRgb *out = reinterpret_cast<QRgb *>(target.scanLine(y));
        const int sy = sourceAt(y, height, source.top(), source.height());
        if (sy < 0 || sy >= pixels.height()) {
            std::fill(out, out + width, kBlack);
            continue;
        }
        std::fill(out, out + inFrom, kBlack);
        if (indexed) {
            const uchar *in = pixels.constScanLine(sy);
            for (int x = inFrom; x < inTo; ++x)
                out[x] = lookup[in[column[x]]];
        } else {
            const QRgb *in = reinterpret_cast<const QRgb *>(pixels.constScanLine(sy));
            for (int x = inFrom; x < inTo; ++x)
                out[x] = in[column[x]] | kBlack;
        }
        std::fill(out + inTo, out + width, kBlack);
    }
}
