/*
 * Builds a 16-colour, 4-bit uncompressed BMP file in memory from a palette-indexed picture and can
 * write it to disk. EncodeBmp4 emits the file header, the 40-byte information header, a 64-byte
 * colour table, an optional gap and then the pixel rows, all little-endian through put16 and
 * put32. WriteBmp4 encodes first and writes afterwards.
 */
#include "support/bmp4_writer.h"

#include <fstream>
#include <stdexcept>

namespace {

void put16(std::string &out, std::uint32_t v)
{
    out.push_back(char(v & 0xff));
    out.push_back(char((v >> 8) & 0xff));
}

void put32(std::string &out, std::uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

} // namespace

Bmp4Picture::Bmp4Picture(int w, int h) : width(w), height(h), pixels(std::size_t(w) * h, 0) {}

std::string EncodeBmp4(const Bmp4Picture &picture, const Bmp4Layout &layout)
{
    // Each byte holds two pixels, so a row needs half its width in bytes, rounded up to a multiple
    // of 4. For width 9 that is (9+7)/8*4 = 8 bytes, of which only 5 carry pixels.
    const std::uint32_t stride = (std::uint32_t(picture.width) + 7) / 8 * 4;
    const std::uint32_t imageSize = stride * std::uint32_t(picture.height);
    // That is 14 + 40 + 64 = 118 bytes of headers and colour table, so with gapBytes 10 the pixels
    // start at 128.
    const std::uint32_t pixelsAt = 14 + 40 + 64 + std::uint32_t(layout.gapBytes);

    std::string out;
    out.reserve(pixelsAt + imageSize);
    // File header.
    out += "BM";
    put32(out, pixelsAt + imageSize);
    put32(out, 0);
    put32(out, pixelsAt);
    // Information header.
    put32(out, 40);
    put32(out, std::uint32_t(picture.width));
    put32(out, std::uint32_t(layout.topDown ? -picture.height : picture.height));
    put16(out, 1);   // planes
    put16(out, 4);   // bits per pixel
    put32(out, 0);   // uncompressed
    put32(out, layout.zeroImageSize ? 0 : imageSize);
    put32(out, 2835);  // 72 dots per inch
    put32(out, 2835);
    put32(out, 16);  // colours used
    put32(out, 0);   // colours important: all
    // Colour table: blue, green, red, unused.
    for (std::uint32_t rgb : picture.colours) {
        out.push_back(char(rgb & 0xff));
        out.push_back(char((rgb >> 8) & 0xff));
        out.push_back(char((rgb >> 16) & 0xff));
        out.push_back(0);
    }
    out.append(std::size_t(layout.gapBytes), char(layout.gapFill));
    // Pixels: two per byte, the left one in the high half; rows padded to 4 bytes.
    for (int i = 0; i < picture.height; ++i) {
        // When the file is bottom-up, the picture's last row is stored first.
        const int y = layout.topDown ? i : picture.height - 1 - i;
        std::string row(stride, '\0');
        for (int x = 0; x < picture.width; ++x) {
            // The mask keeps an index above 15 from spilling into the neighbouring pixel.
            const std::uint8_t index = picture.at(x, y) & 0x0f;
            // For x = 3 the pixel lands in byte 1's low half, after x = 2 in its high half.
            row[std::size_t(x / 2)] = char(std::uint8_t(row[std::size_t(x / 2)]) | (x % 2 == 0 ? index << 4 : index));
        }
        out += row;
    }
    return out;
}

void WriteBmp4(const std::filesystem::path &file, const Bmp4Picture &picture, const Bmp4Layout &layout)
{
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    const std::string bytes = EncodeBmp4(picture, layout);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // This test catches a failure to open the file as well as a failed write.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}
