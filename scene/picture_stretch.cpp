#include "scene/picture_stretch.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <vector>

namespace {

// Source coordinate under the centre of target pixel `t` of `targetSize`.
int sourceAt(int t, int targetSize, int sourceStart, int sourceSize)
{
    const std::int64_t scaled = (2 * std::int64_t(t) + 1) * sourceSize / (2 * std::int64_t(targetSize));
    return sourceStart + static_cast<int>(scaled);
}

} // namespace

void StretchPicture(const QImage &picture, const QRect &source, QImage &target)
{
    if (target.isNull())
        return;
    if (target.format() != QImage::Format_RGB32)
        target = target.convertToFormat(QImage::Format_RGB32);
    const QRgb black = qRgb(0, 0, 0);
    if (source.isEmpty() || picture.isNull()) {
        target.fill(black);
        return;
    }
    const QImage pixels = picture.format() == QImage::Format_RGB32 ? picture
                                                                   : picture.convertToFormat(QImage::Format_RGB32);

    const int width = target.width();
    const int height = target.height();
    std::vector<int> columns(width);
    for (int x = 0; x < width; ++x)
        columns[x] = sourceAt(x, width, source.left(), source.width());

    for (int y = 0; y < height; ++y) {
        QRgb *out = reinterpret_cast<QRgb *>(target.scanLine(y));
        const int sy = sourceAt(y, height, source.top(), source.height());
        if (sy < 0 || sy >= pixels.height()) {
            std::fill(out, out + width, black);
            continue;
        }
        const QRgb *in = reinterpret_cast<const QRgb *>(pixels.constScanLine(sy));
        for (int x = 0; x < width; ++x) {
            const int sx = columns[x];
            out[x] = (sx >= 0 && sx < pixels.width()) ? (in[sx] | 0xff000000u) : black;
        }
    }
}
