// The 16-colour palette path of the scene picture: the band the scene window
// draws, and the whole picture as the reader returns it.

#include "core/input_error.h"
#include "fuzz/fuzz_support.h"
#include "scene/palette_picture.h"

#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::filesystem::path file = fuzz::writeScratchFile("scene.bmp", fuzz::asText(data, size));
    // A small target: the stretch costs the same for every picture.
    QImage target(64, 32, QImage::Format_RGB32);
    target.fill(0xff123456u);
    try {
        LoadScenePicture(file, "KOREAN\\Unit03\\pictures\\scene12.bmp", target);
    } catch (const InputError &) {
        FUZZ_CHECK(target.pixel(0, 0) == 0xff123456u && target.pixel(63, 31) == 0xff123456u,
                   "a refused picture changed the target");
    }
    FUZZ_CHECK(target.size() == QSize(64, 32) && target.format() == QImage::Format_RGB32, "the target changed shape");
    try {
        const QImage picture = ReadPalettePicture(file, "scene12.bmp");
        FUZZ_CHECK(picture.width() >= 1 && picture.width() <= kMaxPaletteSide && picture.height() >= 1 &&
                       picture.height() <= kMaxPaletteSide,
                   "a picture beyond the sizes taken");
        // 4 bits a pixel, all of them in the file.
        FUZZ_CHECK(std::uint64_t(picture.width()) * picture.height() <= 2 * std::uint64_t(size), "pixels out of nowhere");
    } catch (const InputError &) {
    }
    return 0;
}
