/*
 * Builds the bytes of BMP files in memory. The indexed encoder writes 4 bits per pixel with a
 * 16-entry colour table, and the image encoder writes 24 bits per pixel with no table. Both write
 * the shared 54 bytes of headers through the helper below, then the pixel rows from the bottom of
 * the picture upward, each zero-padded to a multiple of four bytes. EncodeBmp16 checks its input
 * first and throws std::invalid_argument; EncodeBmp24 accepts any image and converts it first.
 */
#include "authoring/bmp_file.h"
#include "authoring/little_endian.h"

#include <stdexcept>

namespace {

void headers(QByteArray &out, int width, int height, int bits, quint32 tableBytes, quint32 imageBytes, int colours)
{
    // Pixel data starts behind both headers and the colour table: 14 + 40 + 64 = 118 for the
    // 16-colour file, and 54 for the 24-bit file, which has no table.
    const quint32 offset = 14 + 40 + tableBytes;
    out.append("BM", 2);
    // The file size field is the pixel offset plus the pixel bytes.
    put32(out, offset + imageBytes);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, quint32(width));
    put32(out, quint32(height)); // positive: rows bottom-up
    put16(out, 1);
    put16(out, quint16(bits));
    put32(out, 0);               // uncompressed
    put32(out, imageBytes);
    put32(out, 2835);            // 72 dots per inch
    put32(out, 2835);
    // Colours used and colours important; both are 0 for the 24-bit file.
    put32(out, quint32(colours));
    put32(out, quint32(colours));
}

} // namespace

QByteArray EncodeBmp16(const IndexedPicture &picture)
{
    // Only the index count is checked against the size. An index above 15 is not rejected here;
    // its high bits are dropped when the row is packed.
    if (picture.palette.size() > 16 || picture.indices.size() != picture.width * picture.height)
        throw std::invalid_argument("a 16-colour picture needs at most 16 colours and one index per pixel");
    // Two pixels per byte, rounded up, then rounded up to a multiple of four: width 5 needs 3
    // bytes and is padded to 4, and width 9 needs 5 and is padded to 8.
    const int rowBytes = ((picture.width + 1) / 2 + 3) / 4 * 4;
    const quint32 imageBytes = quint32(rowBytes * picture.height);
    QByteArray out;
    headers(out, picture.width, picture.height, 4, 64, imageBytes, 16);
    // The table always has 16 entries, so the fixed offset of 118 holds. Colours the palette lacks
    // are black, and each entry is stored blue, green, red, zero.
    for (int i = 0; i < 16; ++i) {
        const QRgb c = i < picture.palette.size() ? picture.palette[i] : qRgb(0, 0, 0);
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    for (int y = picture.height - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < picture.width; ++x) {
            const quint8 index = picture.at(x, y) & 0x0F;
            // An even x fills the high nibble and an odd x the low one: indices 3 and 10 at x = 0
            // and 1 give the byte 0x3A.
            row[x / 2] = char(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
        }
        out.append(row);
    }
    return out;
}

QByteArray EncodeBmp24(const QImage &image)
{
    // RGB32 gives one QRgb per pixel, so each scan line can be read as a QRgb array; alpha is
    // dropped.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Width 3 takes 9 bytes, padded to 12; the padding stays zero because each row starts
    // zero-filled.
    const int rowBytes = (rgb.width() * 3 + 3) / 4 * 4;
    QByteArray out;
    headers(out, rgb.width(), rgb.height(), 24, 0, quint32(rowBytes * rgb.height()), 0);
    for (int y = rgb.height() - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            row[3 * x] = char(qBlue(line[x]));
            row[3 * x + 1] = char(qGreen(line[x]));
            row[3 * x + 2] = char(qRed(line[x]));
        }
        out.append(row);
    }
    return out;
}
