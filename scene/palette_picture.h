#pragma once

#include <filesystem>
#include <string>

class QImage;

// The scene picture read the way the 16-colour drawing path reads it: a
// 14-byte file header (not used), the 40-byte information header, a table of
// 16 colours (blue, green, red, unused) at byte 54, and the pixels, 4 bits
// each, rows bottom-up and padded to 4 bytes, from byte 118 on, whatever
// offset the file header names. Returns the picture upright, as an indexed
// image with the file's 16 colours.
//
// Only what that layout describes is read: a file that cannot be opened or
// is not a regular file, that is shorter than its headers make the pixels,
// whose header is not the 40-byte one, that is not uncompressed 4 bits per
// pixel, or whose width or height is 0 or beyond kMaxPaletteSide raises
// InputError naming `displayName` and what was expected. An image-size field
// of 0 means the size that width and height give; a smaller non-zero one is
// an error.
QImage ReadPalettePicture(const std::filesystem::path &file, const std::string &displayName);

// The largest width and height the palette path takes: scene pictures are
// 640 x 200, and this leaves room for many times that.
inline constexpr int kMaxPaletteSide = 4096;

// The 16-colour drawing path: draws the band of 640 x 150 pixels whose bottom
// is row 50 counted from the picture's bottom (the top 150 rows of a 200-row
// picture) over the whole of `target`, stretched to its size. Only the band
// is read and converted, whatever the picture's size. A bad file raises
// InputError as above and leaves `target` as it was.
void LoadScenePicture(const std::filesystem::path &file, const std::string &displayName, QImage &target);
