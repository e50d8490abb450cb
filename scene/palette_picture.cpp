#include "scene/palette_picture.h"

#include "app/input_error.h"
#include "scene/picture_stretch.h"

#include <QImage>
#include <QRect>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

constexpr int kInfoHeaderAt = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kColourTableAt = 54;
constexpr int kColours = 16;
constexpr int kPixelsAt = kColourTableAt + 4 * kColours;  // 118
constexpr int kMaxSide = 16384;

std::uint32_t u32(const unsigned char *p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::int32_t i32(const unsigned char *p) { return static_cast<std::int32_t>(u32(p)); }

unsigned u16(const unsigned char *p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

[[noreturn]] void refuse(const std::string &file, const std::string &what) { throw InputError(file, 0, what); }

} // namespace

QImage ReadPalettePicture(const std::filesystem::path &file, const std::string &displayName)
{
    auto fail = [&](const std::string &what) { refuse(displayName, what); };

    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        fail("cannot read the picture: it is a directory");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        const int err = errno;
        fail(std::string("cannot open the picture: ") + std::strerror(err ? err : ENOENT));
    }
    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    in.seekg(0, std::ios::beg);
    if (fileSize < 0 || !in)
        fail("cannot read the picture");

    unsigned char head[kPixelsAt] = {};
    if (fileSize < kPixelsAt || !in.read(reinterpret_cast<char *>(head), kPixelsAt))
        fail("expected " + std::to_string(kPixelsAt) + " bytes of headers and colour table, found " +
             std::to_string(fileSize));

    const unsigned char *info = head + kInfoHeaderAt;
    const std::uint32_t headerSize = u32(info);
    const std::int32_t width = i32(info + 4);
    const std::int32_t height = i32(info + 8);
    const unsigned bitCount = u16(info + 14);
    const std::uint32_t compression = u32(info + 16);
    const std::uint32_t imageSize = u32(info + 20);

    if (headerSize != kInfoHeaderSize)
        fail("expected a 40-byte information header at byte 14, found one of " + std::to_string(headerSize) +
             " bytes");
    if (width < 1 || width > kMaxSide)
        fail("expected a picture width from 1 to " + std::to_string(kMaxSide) + " at byte 18, found " +
             std::to_string(width));
    // A negative height marks rows stored top-down.
    const bool topDown = height < 0;
    const std::int64_t rows = topDown ? -std::int64_t(height) : height;
    if (rows < 1 || rows > kMaxSide)
        fail("expected a picture height from 1 to " + std::to_string(kMaxSide) + " at byte 22, found " +
             std::to_string(height));
    if (bitCount != 4)
        fail("expected 4 bits per pixel (16 colours) at byte 28, found " + std::to_string(bitCount));
    if (compression != 0)
        fail("expected uncompressed pixels (compression 0) at byte 30, found compression " +
             std::to_string(compression));

    const std::int64_t stride = (std::int64_t(width) + 7) / 8 * 4;
    const std::int64_t needed = stride * rows;
    if (imageSize != 0 && imageSize < needed)
        fail("expected an image size of at least " + std::to_string(needed) + " bytes for " +
             std::to_string(width) + " x " + std::to_string(rows) + " pixels at byte 34, found " +
             std::to_string(imageSize));
    if (fileSize - kPixelsAt < needed)
        fail("expected " + std::to_string(needed) + " bytes of pixels from byte " + std::to_string(kPixelsAt) +
             ", found " + std::to_string(fileSize - kPixelsAt));

    std::vector<unsigned char> pixels(static_cast<std::size_t>(needed));
    if (!in.read(reinterpret_cast<char *>(pixels.data()), needed))
        fail("cannot read the pixels");

    QImage picture(width, static_cast<int>(rows), QImage::Format_Indexed8);
    if (picture.isNull())
        fail("not enough memory for the picture");
    picture.setColorCount(kColours);
    for (int i = 0; i < kColours; ++i) {
        const unsigned char *entry = head + kColourTableAt + 4 * i;
        picture.setColor(i, qRgb(entry[2], entry[1], entry[0]));
    }
    for (std::int64_t stored = 0; stored < rows; ++stored) {
        const unsigned char *src = pixels.data() + stored * stride;
        uchar *out = picture.scanLine(static_cast<int>(topDown ? stored : rows - 1 - stored));
        for (int x = 0; x < width; ++x) {
            const unsigned char pair = src[x / 2];
            out[x] = (x % 2 == 0) ? (pair >> 4) : (pair & 0x0f);
        }
    }
    return picture;
}

void LoadScenePicture(const std::filesystem::path &file, const std::string &displayName, QImage &target)
{
    const QImage picture = ReadPalettePicture(file, displayName);
    // The band is counted from the picture's bottom: rows 50 to 199 from the
    // bottom, which are the top 150 rows of a 200-row picture.
    const QRect band(0, picture.height() - 200, 640, 150);
    StretchPicture(picture, band, target);
}
