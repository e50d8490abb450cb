/*
 * Turns a photo file into the images the studio previews from, and maps an image onto a fixed
 * palette with error diffusion. LoadPhoto decodes once, upright and at 32 bits, makes the bounded
 * view copy, and derives the photo's palette from a small copy; RemapToPalette then uses such a
 * palette for the quick pictures. The remap keeps a nearest-colour table per thread and rebuilds
 * it only when it is given a palette other than the last one it saw on that thread.
 */
#include "studiowindow/photo_preview.h"

#include "authoring/picture_composer.h"
#include "studio/imagequant_quantizer.h"

#include <QImageReader>

#include <algorithm>
#include <climits>
#include <exception>
#include <vector>

LoadedPhoto LoadPhoto(const QString &path)
{
    LoadedPhoto photo;
    photo.path = path;
    // The limit is in megabytes and holds for every QImageReader in the process, not only this
    // one.
    QImageReader::setAllocationLimit(1024);
    QImageReader reader(path);
    // Applies the orientation tag, so a photo taken upright on a phone comes out upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        photo.error = QStringLiteral("%1: cannot be read as a picture: %2").arg(path, reader.errorString());
        return photo;
    }
    // Converted only when needed; a non-null full image is therefore always Format_RGB32.
    photo.full = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    // Example: a 4000 x 3000 photo gives a 1600 x 1200 view; a 1200 x 900 one is shared unscaled.
    photo.view = photo.full.width() > LoadedPhoto::kViewEdge || photo.full.height() > LoadedPhoto::kViewEdge
                     ? photo.full.scaled(LoadedPhoto::kViewEdge, LoadedPhoto::kViewEdge, Qt::KeepAspectRatio,
                                         Qt::SmoothTransformation)
                     : photo.full;
    try {
        const QImage small = photo.view.scaled(kPictureWidth, kPictureWidth, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The palette is made from a copy at most kPictureWidth on a side, with kBadgeColour
        // handed to the quantizer alongside the picture.
        photo.palette = QuantizeWithImageQuant(small, {kBadgeColour}, 0).palette;
    } catch (const std::exception &) {
        // If the quantizer throws, a palette of the badge colour, black and white still lets quick
        // previews be made.
        photo.palette = {kBadgeColour, qRgb(0, 0, 0), qRgb(255, 255, 255)};
    }
    return photo;
}

IndexedPicture RemapToPalette(const QImage &source, const QVector<QRgb> &palette)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    IndexedPicture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.palette = palette;
    picture.indices.resize(qsizetype(picture.width) * picture.height);
    const int colours = int(palette.size());
    // With no colours every index stays 0 and the picture is returned undithered.
    if (colours == 0)
        return picture;
    // The nearest palette colour of each colour at five bits a channel, found
    // once a palette: the pixels then only look it up.
    thread_local QVector<QRgb> tabled;
    // 32 x 32 x 32 cells, one for each colour cut to five bits a channel.
    thread_local std::vector<quint8> nearest(std::size_t(1) << 15);
    // The tabled != palette test sits only in the outer condition, so an unchanged palette skips
    // the whole 32768-cell rebuild, while a changed one is rebuilt in full before tabled is
    // updated.
    for (int r = 0; r < 32 && tabled != palette; ++r)
        for (int g = 0; g < 32; ++g)
            for (int b = 0; b < 32; ++b) {
                // Each cell is judged by its middle: r = 12 covers red 96 to 103 and is tested as
                // 100.
                const int cr = r * 8 + 4, cg = g * 8 + 4, cb = b * 8 + 4;
                int best = 0, bestDistance = INT_MAX;
                for (int i = 0; i < colours; ++i) {
                    const int dr = cr - qRed(palette[i]), dg = cg - qGreen(palette[i]), db = cb - qBlue(palette[i]);
                    // Squared distance with green weighted four, blue three and red two; only a
                    // strictly smaller distance replaces best, so ties keep the lower index.
                    const int distance = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = i;
                    }
                }
                nearest[std::size_t((r << 10) | (g << 5) | b)] = quint8(best);
            }
    tabled = palette;
    // The error carried to this row and the next, per channel, in sixteenths.
    const std::size_t span = std::size_t(picture.width + 2) * 3;
    // Each row buffer has one spare cell at either end, so x - 1 and x + 1 are written without
    // bounds checks at the row's edges.
    std::vector<int> here(span, 0), below(span, 0);
    for (int y = 0; y < picture.height; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        quint8 *out = picture.indices.data() + qsizetype(y) * picture.width;
        // Cleared at each row's start, since after the swap it holds the row before's leftovers.
        std::fill(below.begin(), below.end(), 0);
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t at = std::size_t(x + 1) * 3;
            // Carried errors are in sixteenths and are divided back before adding, then clamped to
            // 0..255.
            const int want[3] = {std::clamp(qRed(row[x]) + here[at] / 16, 0, 255),
                                 std::clamp(qGreen(row[x]) + here[at + 1] / 16, 0, 255),
                                 std::clamp(qBlue(row[x]) + here[at + 2] / 16, 0, 255)};
            // Example: want (100, 200, 37) keeps its top five bits, 12, 25 and 4, giving cell
            // 12*1024 + 25*32 + 4 = 13092.
            const int best = nearest[std::size_t(((want[0] >> 3) << 10) | ((want[1] >> 3) << 5) | (want[2] >> 3))];
            out[x] = quint8(best);
            const int chosen[3] = {qRed(palette[best]), qGreen(palette[best]), qBlue(palette[best])};
            // Shares 7/16 right, 3/16 below left, 5/16 below, 1/16 below right. Example: red
            // wanted 100 and given 96 leaves 4, so the right neighbour gains 28 sixteenths, which
            // adds 1 when it is read.
            for (std::size_t c = 0; c < 3; ++c) {
                const int error = want[c] - chosen[c];
                here[at + 3 + c] += error * 7;
                below[at - 3 + c] += error * 3;
                below[at + c] += error * 5;
                below[at + 3 + c] += error;
            }
        }
        // The next row's carried errors become this row's; the other buffer is cleared at the next
        // row's start.
        std::swap(here, below);
    }
    return picture;
}
