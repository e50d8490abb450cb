#include "scene/scene_picture.h"

#include "core/data_file.h"
#include "context/edition.h"
#include "core/input_error.h"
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
    auto fail = [&](const std::string &what) { throw InputError(displayName, 0, "cannot read the picture: " + what); };
    {
        // The toolkit's reader would wait on a named pipe for ever.
        const DataFile in(file, "picture");
        if (!in.isOpen())
            throw InputError(displayName, 0, in.problem());
    }
    QImageReader reader(QString::fromStdString(file.string()));
    // The size is checked before anything is decoded: a small compressed
    // file can stand for a picture of hundreds of megabytes.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxToolkitSide || size.height() > kMaxToolkitSide))
        fail("it is " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
             " pixels, more than the " + std::to_string(kMaxToolkitSide) + " x " + std::to_string(kMaxToolkitSide) +
             " a scene picture may have");
    // For formats that cannot tell their size before decoding, the most a
    // picture of that size takes in 32-bit colour.
    reader.setAllocationLimit(kMaxToolkitSide * kMaxToolkitSide * 4 / (1024 * 1024));
    QImage picture = reader.read();
    if (picture.isNull())
        fail(reader.errorString().toStdString());
    if (picture.width() > kMaxToolkitSide || picture.height() > kMaxToolkitSide)
        fail("it is " + std::to_string(picture.width()) + " x " + std::to_string(picture.height()) +
             " pixels, more than the " + std::to_string(kMaxToolkitSide) + " x " + std::to_string(kMaxToolkitSide) +
             " a scene picture may have");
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
