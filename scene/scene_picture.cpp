#include "scene/scene_picture.h"

#include "app/edition.h"
#include "app/input_error.h"
#include "scene/palette_picture.h"
#include "scene/picture_stretch.h"

#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QString>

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
    QImageReader reader(QString::fromStdString(file.string()));
    QImage picture = reader.read();
    if (picture.isNull())
        throw InputError(displayName, 0, "cannot read the picture: " + reader.errorString().toStdString());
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
