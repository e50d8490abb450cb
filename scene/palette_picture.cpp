/*
 * Reads uncompressed 16-colour bitmaps into indexed QImages. readLayout checks the headers against
 * the file size and collects the width, row count, row order, row stride and colour table.
 * readArea then reads only the rows and bytes that a requested area covers, and paints anything
 * outside the picture with an extra black index. ReadPalettePicture reads the whole picture, while
 * LoadScenePicture reads just the scene band and stretches it. Every failure is thrown as
 * InputError carrying the display name.
 */
#include "scene/palette_picture.h"

#include "core/data_file.h"
#include "core/input_error.h"
#include "core/picture_stretch.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr int kInfoHeaderAt = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kColourTableAt = 54;
constexpr int kColours = 16;
// 14 bytes of file header, 40 of information header and 64 of colour table make 118; the pixels
// are always read from here.
constexpr int kPixelsAt = kColourTableAt + 4 * kColours;  // 118

// Assembles a little-endian 32-bit value from four bytes.
std::uint32_t u32(const unsigned char *p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// These are the same bits read as signed, so a height with its top bit set comes out negative.
std::int32_t i32(const unsigned char *p) { return static_cast<std::int32_t>(u32(p)); }

unsigned u16(const unsigned char *p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

[[noreturn]] void refuse(const std::string &file, const std::string &what) { throw InputError(file, 0, what); }

// What the headers say, checked against the file.
struct PaletteLayout {
    int width = 0;
    int rows = 0;
    bool topDown = false;
    std::int64_t stride = 0;
    std::array<QRgb, kColours> colours{};
};

PaletteLayout readLayout(DataFile &in, const std::string &displayName)
{
    // refuse throws, so nothing after a fail call runs for that check.
    auto fail = [&](const std::string &what) { refuse(displayName, what); };
    if (!in.isOpen())
        fail(in.problem());
    const std::uint64_t fileSize = in.size();

    unsigned char head[kPixelsAt] = {};
    // The size test comes first, and short-circuiting means readAt is never asked for more bytes
    // than the file holds.
    if (fileSize < kPixelsAt || !in.readAt(0, head, kPixelsAt))
        fail("expected " + std::to_string(kPixelsAt) + " bytes of headers and colour table, found " +
             std::to_string(fileSize));

    const unsigned char *info = head + kInfoHeaderAt;
    const std::uint32_t headerSize = u32(info);
    // Offsets are counted within the information header: width at 4 (file byte 18), height at 8
    // (22), bit count at 14 (28), compression at 16 (30) and image size at 20 (34).
    const std::int32_t width = i32(info + 4);
    const std::int32_t height = i32(info + 8);
    const unsigned bitCount = u16(info + 14);
    const std::uint32_t compression = u32(info + 16);
    const std::uint32_t imageSize = u32(info + 20);

    if (headerSize != kInfoHeaderSize)
        fail("expected a 40-byte information header at byte 14, found one of " + std::to_string(headerSize) +
             " bytes");
    if (width < 1 || width > kMaxPaletteSide)
        fail("expected a picture width from 1 to " + std::to_string(kMaxPaletteSide) + " at byte 18, found " +
             std::to_string(width));
    // A negative height marks rows stored top-down.
    const bool topDown = height < 0;
    // The height is widened before negating so that the smallest int32 height cannot overflow;
    // such a value then fails the range check.
    const std::int64_t rows = topDown ? -std::int64_t(height) : height;
    if (rows < 1 || rows > kMaxPaletteSide)
        fail("expected a picture height from 1 to " + std::to_string(kMaxPaletteSide) + " at byte 22, found " +
             std::to_string(height));
    if (bitCount != 4)
        fail("expected 4 bits per pixel (16 colours) at byte 28, found " + std::to_string(bitCount));
    if (compression != 0)
        fail("expected uncompressed pixels (compression 0) at byte 30, found compression " +
             std::to_string(compression));

    // Two pixels fit in each byte and rows are padded to 4 bytes, so every 8 pixels take 4 bytes.
    // A width of 640 gives 647/8*4 = 320 bytes; a width of 3 gives 10/8*4 = 4.
    const std::int64_t stride = (std::int64_t(width) + 7) / 8 * 4;
    const std::int64_t needed = stride * rows;
    // A zero image size means none was stated, so only a stated size that is too small is refused.
    if (imageSize != 0 && imageSize < needed)
        fail("expected an image size of at least " + std::to_string(needed) + " bytes for " +
             std::to_string(width) + " x " + std::to_string(rows) + " pixels at byte 34, found " +
             std::to_string(imageSize));
    // The pixel block must fit after byte 118, whatever the image-size field says; fileSize is
    // already known to be at least 118 here.
    if (std::int64_t(fileSize) - kPixelsAt < needed)
        fail("expected " + std::to_string(needed) + " bytes of pixels from byte " + std::to_string(kPixelsAt) +
             ", found " + std::to_string(std::int64_t(fileSize) - kPixelsAt));

    PaletteLayout layout;
    layout.width = width;
    layout.rows = static_cast<int>(rows);
    layout.topDown = topDown;
    layout.stride = stride;
    for (int i = 0; i < kColours; ++i) {
        const unsigned char *entry = head + kColourTableAt + 4 * i;
        // Table entries are stored blue, green, red, unused, so bytes 2, 1 and 0 give red, green
        // and blue.
        layout.colours[i] = qRgb(entry[2], entry[1], entry[0]);
    }
    return layout;
}

// The part `area` of the picture that `in` holds, laid out as `layout` says.
QImage readArea(DataFile &in, const PaletteLayout &layout, const std::string &displayName, const QRect &area)
{
    QImage picture(area.size(), QImage::Format_Indexed8);
    // An empty area returns before the null check, since an image of empty size is itself null.
    if (area.isEmpty())
        return picture;
    if (picture.isNull())
        refuse(displayName, "not enough memory for the picture");
    // The file's 16 colours, and black for what lies outside the picture.
    constexpr int kOutside = kColours;
    // Index 16 is the extra black used for pixels outside the picture.
    picture.setColorCount(kColours + 1);
    for (int i = 0; i < kColours; ++i)
        picture.setColor(i, layout.colours[i]);
    picture.setColor(kOutside, qRgb(0, 0, 0));
    // Filling everything with the outside index first leaves skipped rows and columns black.
    picture.fill(kOutside);

    // The columns of the area that the picture has, and the bytes that hold them.
    const int firstX = std::max(area.left(), 0);
    // endX is exclusive, and the area is clipped to the picture's columns.
    const int endX = std::min(area.left() + area.width(), layout.width);
    if (firstX >= endX)
        return picture;
    const int firstByte = firstX / 2;
    // Pixel x lives in byte x/2, so the buffer spans the bytes of firstX through endX-1. For
    // example, firstX 3 and endX 8 need bytes 1 to 3, which is three bytes.
    std::vector<unsigned char> row(static_cast<std::size_t>((endX - 1) / 2 - firstByte + 1));
    for (int y = 0; y < area.height(); ++y) {
        const int py = area.top() + y;
        if (py < 0 || py >= layout.rows)
            continue;
        // Bottom-up files store the lowest row first, so picture row py is stored at row
        // rows-1-py; in a 200-row picture, py 0 is stored row 199.
        const std::int64_t stored = layout.topDown ? py : layout.rows - 1 - py;
        if (!in.readAt(std::uint64_t(kPixelsAt + stored * layout.stride + firstByte), row.data(), row.size()))
            refuse(displayName, in.problem());
        uchar *out = picture.scanLine(y);
        for (int x = firstX; x < endX; ++x) {
            const unsigned char pair = row[static_cast<std::size_t>(x / 2 - firstByte)];
            // An even x takes the high nibble of its byte and an odd x the low nibble.
            out[x - area.left()] = (x % 2 == 0) ? (pair >> 4) : (pair & 0x0f);
        }
    }
    return picture;
}

} // namespace

QImage ReadPalettePicture(const std::filesystem::path &file, const std::string &displayName)
{
    DataFile in(file, "picture");
    const PaletteLayout layout = readLayout(in, displayName);
    QImage picture = readArea(in, layout, displayName, QRect(0, 0, layout.width, layout.rows));
    // The whole picture has no outside.
    picture.setColorCount(kColours);
    return picture;
}

void LoadScenePicture(const std::filesystem::path &file, const std::string &displayName, QImage &target)
{
    DataFile in(file, "picture");
    const PaletteLayout layout = readLayout(in, displayName);
    // The band is counted from the picture's bottom: rows 50 to 199 from the
    // bottom, which are the top 150 rows of a 200-row picture. Only the band
    // is read, and only the band is converted when it is stretched.
    const QImage band = readArea(in, layout, displayName, QRect(0, layout.rows - 200, 640, 150));
    // readArea throws before this line on a bad file, so target is touched only once the band has
    // been read.
    StretchPicture(band, QRect(0, 0, band.width(), band.height()), target);
}
