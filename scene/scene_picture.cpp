#include "scene/scene_picture.h"

#include "context/edition.h"
#include "core/data_file.h"
#include "core/input_error.h"
#include "scene/palette_picture.h"
#include "core/picture_reader.h"
#include "core/picture_stretch.h"

#include <QImage>
#include <QRect>
#include <QString>

namespace {

// Far beyond a scene picture's file (a 640 x 200 bitmap takes 64 KiB to
// 375 KiB), and enough for the largest picture in 32-bit colour.
const PictureLimit kScenePictureLimit{kMaxToolkitSide, std::size_t(kMaxToolkitSide) * kMaxToolkitSide * 4 + (1 << 20),
                                      "a scene picture", {}};

} // namespace

ScenePicturePath ChooseScenePicturePath(const Edition &edition, std::string_view unitDir, int colourDepth)
{
    // Byte-wise: "ENGLISH" and the topic buttons' "Unit06" do not count.
    if (edition.drawsWholePicture(unitDir))
        return ScenePicturePath::WholePicture;
    if (colourDepth < 16)
        return ScenePicturePath::PaletteBand;
    return ScenePicturePath::ToolkitBand;
}

void DrawToolkitPicture(const std::filesystem::path &file, const std::string &displayName, bool wholePicture,
                        QImage &target)
{
    // Read as any data file is (the toolkit's own reader would wait on a
    // named pipe for ever), its size checked before it is decoded.
    const QImage picture = ReadPicture(file, displayName, kScenePictureLimit);
    const QRect source = wholePicture ? QRect(0, 0, picture.width(), picture.height() * 3 / 4)
                                      : QRect(0, 0, 640, 150);
    StretchPicture(picture, source, target);
}

void DrawScenePicture(const std::filesystem::path &file, const std::string &name, ScenePicturePath path,
                      QImage &target)
{
    switch (path) {
    case ScenePicturePath::WholePicture:
        DrawToolkitPicture(file, name, true, target);
        break;
    case ScenePicturePath::PaletteBand:
        LoadScenePicture(file, name, target);
        break;
    case ScenePicturePath::ToolkitBand:
        DrawToolkitPicture(file, name, false, target);
        break;
    }
}
