#pragma once

#include <filesystem>
#include <string>

#include <string_view>

class Edition;
class QImage;

// The three ways the scene picture reaches the screen.
enum class ScenePicturePath {
    // The toolkit's reader; the whole width and the top three quarters of the
    // height, for the one English unit drawn that way.
    WholePicture,
    // The 16-colour path through the picture's own palette (LoadScenePicture),
    // for screens of fewer than 16 bits per pixel.
    PaletteBand,
    // The toolkit's reader; the band of 640 x 150 pixels at the top.
    ToolkitBand,
};

// Chooses the path: the English unit that the edition draws whole (the
// directory word exactly "UNIT06") draws the whole picture; otherwise a
// screen of fewer than 16 bits per pixel takes the palette path, any other
// the toolkit band.
ScenePicturePath ChooseScenePicturePath(const Edition &edition, std::string_view unitDir, int colourDepth);

// The largest width and height the toolkit path decodes: scene pictures are
// 640 x 200, and this leaves room for many times that.
inline constexpr int kMaxToolkitSide = 4096;

// The toolkit path: reads the picture with Qt's readers and draws its top
// band (640 x 150 from the top-left corner) or, with `wholePicture`, its whole
// width and height * 3 / 4 rows, stretched over the whole of `target`. A
// missing or unreadable file, one that is not a regular file, and a picture
// wider or higher than kMaxToolkitSide (refused from the size its header
// gives, before it is decoded) raise InputError naming `displayName` and
// what is wrong, and leave `target` as it was.
void DrawToolkitPicture(const std::filesystem::path &file, const std::string &displayName, bool wholePicture,
                        QImage &target);

// Draws a scene's picture, `file` (named `displayName` as the data wrote it),
// over the whole of `target` (the scene window's picture, 618 x 315 in its
// design) by `path`. Errors as above: InputError naming the file as written,
// `target` left as it was.
void DrawScenePicture(const std::filesystem::path &file, const std::string &displayName, ScenePicturePath path,
                      QImage &target);
