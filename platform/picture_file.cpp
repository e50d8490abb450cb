#include "platform/picture_file.h"

#include "core/data_file.h"
#include "core/input_error.h"
#include "platform/jpeg_image.h"

#include <QByteArray>

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

std::string lowerExtension(const std::filesystem::path &file)
{
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// The largest picture file read: far beyond any picture the decoders accept.
constexpr std::size_t kMaxPictureFileBytes = 256 * 1024 * 1024;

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
    QImage image;
    if (!image.loadFromData(bytes, "BMP"))
        throw InputError(displayName, 0, "not a readable bitmap picture");
    return image;
}
