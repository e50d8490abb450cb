// The cover picture as the main window loads it: a JPEG file decoded with
// libjpeg.

#include "core/input_error.h"
#include "fuzz/fuzz_support.h"
#include "platform/jpeg_image.h"

#include <QByteArray>
#include <QImage>

#include <string>

// Either the decode gives a nonempty picture within kMaxJpegPixels, or it throws an InputError
// whose message starts with the file name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        const QImage image = DecodeJpeg(bytes, "cover.jpg");
        FUZZ_CHECK(!image.isNull(), "a picture reported as decoded but empty");
        // Multiplying in long long keeps width times height from overflowing int before the limit
        // is compared.
        FUZZ_CHECK(static_cast<long long>(image.width()) * image.height() <= kMaxJpegPixels,
                   "a picture beyond the size limit");
    } catch (const InputError &error) {
        const std::string text = error.what();
        // rfind from position 0 matches only at the text's start.
        FUZZ_CHECK(text.rfind("cover.jpg", 0) == 0, "a message that does not name the picture");
    }
    return 0;
}
