// The toolkit path of the scene picture: Qt's readers, the band of 640 x 150
// and the whole-width, three-quarter-height source of the one English unit.
// Qt picks the reader by the file's content; the file is named .bmp, as
// scene pictures are.

#include "core/input_error.h"
#include "fuzz/fuzz_support.h"
#include "scene/scene_picture.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Qt's picture readers beyond the built-in ones are plug-ins, found
    // through the application.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::filesystem::path file = fuzz::writeScratchFile("scene.bmp", fuzz::asText(data, size));
    for (ScenePicturePath path : {ScenePicturePath::ToolkitBand, ScenePicturePath::WholePicture}) {
        QImage target(64, 32, QImage::Format_RGB32);
        target.fill(0xff123456u);
        try {
            DrawScenePicture(file, "ENG\\UNIT06\\pictures\\scene01.bmp", path, target);
            // Nothing larger than the path takes is decoded.
            const QSize size = QImageReader(QString::fromStdString(file.string())).size();
            FUZZ_CHECK(!size.isValid() || (size.width() <= kMaxToolkitSide && size.height() <= kMaxToolkitSide),
                       "a picture beyond the sizes taken was decoded");
        } catch (const InputError &) {
            FUZZ_CHECK(target.pixel(0, 0) == 0xff123456u && target.pixel(63, 31) == 0xff123456u,
                       "a refused picture changed the target");
        }
        FUZZ_CHECK(target.size() == QSize(64, 32) && target.format() == QImage::Format_RGB32,
                   "the target changed shape");
    }
    return 0;
}
