/*
 * Scales a source rectangle of a picture onto the whole target by nearest neighbour, writing
 * 32-bit RGB. Each target pixel takes the source pixel under its centre, and any source position
 * outside the picture becomes black. A picture that is not already RGB32 has only the part under
 * the rectangle copied and converted.
 */
#include "scene/picture_stretch.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <vector>

namespace {

// Source coordinate under the centre of target pixel `t` of `targetSize`.
int sourceAt(int t, int targetSize, int sourceStart, int sourceSize)
{
    // This is (t + 0.5) scaled by sourceSize/targetSize and floored, in 64 bits to avoid overflow.
    // With 150 source rows over 600 target rows, t 3 gives 1050/1200 = 0 and t 4 gives 1350/1200 =
    // 1, so each source row fills 4 target rows.
    const std::int64_t scaled = (2 * std::int64_t(t) + 1) * sourceSize / (2 * std::int64_t(targetSize));
    return sourceStart + static_cast<int>(scaled);
}

} // namespace

void StretchPicture(const QImage &picture, const QRect &source, QImage &target)
{
    if (target.isNull())
        return;
    // The target is made RGB32 so that its scan lines can be written as QRgb.
    if (target.format() != QImage::Format_RGB32)
        target = target.convertToFormat(QImage::Format_RGB32);
    const QRgb black = qRgb(0, 0, 0);
    // Only the part of the picture under the source rectangle is converted.
    const QRect inside = source.intersected(picture.rect());
    if (source.isEmpty() || picture.isNull() || inside.isEmpty()) {
        target.fill(black);
        return;
    }
    const bool direct = picture.format() == QImage::Format_RGB32;
    // A direct picture is indexed from (0,0); a converted copy starts at inside's top-left, so
    // lookups subtract origin.
    const QImage pixels = direct ? picture : picture.copy(inside).convertToFormat(QImage::Format_RGB32);
    const QPoint origin = direct ? QPoint(0, 0) : inside.topLeft();

    const int width = target.width();
    const int height = target.height();
    std::vector<int> columns(width);
    // Column positions depend only on x, so they are worked out once for all rows.
    for (int x = 0; x < width; ++x)
        columns[x] = sourceAt(x, width, source.left(), source.width());

    for (int y = 0; y < height; ++y) {
        QRgb *out = reinterpret_cast<QRgb *>(target.scanLine(y));
        const int sy = sourceAt(y, height, source.top(), source.height());
        if (sy < inside.top() || sy > inside.bottom()) {
            std::fill(out, out + width, black);
            continue;
        }
        const QRgb *in = reinterpret_cast<const QRgb *>(pixels.constScanLine(sy - origin.y()));
        for (int x = 0; x < width; ++x) {
            const int sx = columns[x];
            // The OR forces full opacity on every copied pixel.
            out[x] = (sx >= inside.left() && sx <= inside.right()) ? (in[sx - origin.x()] | 0xff000000u) : black;
        }
    }
}
