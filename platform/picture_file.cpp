#include "platform/picture_file.h"

#include "core/data_file.h"
#include "core/input_error.h"
#include "platform/ascii_case.h"
#include "platform/jpeg_image.h"
#include "core/picture_reader.h"

#include <QByteArray>

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

std::string lowerExtension(const std::filesystem::path &file)
{
    return asciiLowered(file.extension().string());
}

// The largest picture file read: far beyond any picture the decoders accept.
constexpr std::size_t kMaxPictureFileBytes = 256 * 1024 * 1024;

// A cover bitmap as large as a JPEG cover may be (kMaxJpegPixels).
const PictureLimit kCoverBitmapLimit{6000, kMaxPictureFileBytes, "a cover picture", "not a readable bitmap picture"};

QByteArray readBytes(const std::filesystem::path &file, const std::string &displayName)
{
    // Read without the standard streams, whose first use sets up the C++
    // locale: a few hundred kilobytes the rest of the program never needs.
    DataFile in(file);
    std::optional<std::string> bytes = in.isOpen() ? in.readAll(kMaxPictureFileBytes) : std::nullopt;
    if (!bytes)
        throw InputError(displayName, 0, in.problem());
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

} // namespace

QImage LoadPictureFile(const std::filesystem::path &file, const std::string &displayName)
{
    const std::string ext = lowerExtension(file);
    const bool bitmap = ext == ".bmp";
    const bool jpeg = ext == ".jpg" || ext == ".jpeg";
    if (!bitmap && !jpeg)
        throw InputError(displayName, 0,
                         "expected a picture file ending in .bmp, .jpg or .jpeg, found " +
                             (ext.empty() ? std::string("no extension") : "\"" + ext + "\""));
    const QByteArray bytes = readBytes(file, displayName);
    if (jpeg)
        return DecodeJpeg(bytes, displayName);
    // A bitmap's size is checked from its header before it is decoded: a
    // small run-length coded file can stand for gigabytes of pixels.
    return DecodePicture(bytes, "BMP", displayName, kCoverBitmapLimit);
}
