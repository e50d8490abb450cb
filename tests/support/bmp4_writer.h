#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A 16-colour picture to be written as a BMP file: 4 bits per pixel,
// uncompressed, with the classic 40-byte information header.
struct Bmp4Picture {
    Bmp4Picture() = default;
    Bmp4Picture(int width, int height);

    int width = 0;
    int height = 0;
    std::array<std::uint32_t, 16> colours{};  // 0xRRGGBB per colour index
    std::vector<std::uint8_t> pixels;         // colour indices, rows from top to bottom

    std::uint8_t &at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// How the file is laid out, for trying readers on files that are valid but
// unusual.
struct Bmp4Layout {
    // Bytes of `gapFill` between the colour table and the pixels; the file
    // header's pixel offset points behind them.
    int gapBytes = 0;
    std::uint8_t gapFill = 0;
    // Leave the image-size field 0, as many writers do.
    bool zeroImageSize = false;
    // Store the rows top to bottom (negative height).
    bool topDown = false;
};

// The bytes of the file.
std::string EncodeBmp4(const Bmp4Picture &picture, const Bmp4Layout &layout = {});
// Writes the file, creating its directory; throws std::runtime_error on failure.
void WriteBmp4(const std::filesystem::path &file, const Bmp4Picture &picture, const Bmp4Layout &layout = {});
