#include "platform/picture_file.h"

#include "app/input_error.h"
#include "platform/jpeg_image.h"

#include <QByteArray>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

std::string lowerExtension(const std::filesystem::path &file)
{
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

QByteArray readBytes(const std::filesystem::path &file, const std::string &displayName)
{
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        throw InputError(displayName, 0, "cannot read the file: it is a directory");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        const int err = errno;
        throw InputError(displayName, 0, std::string("cannot open the file: ") + std::strerror(err ? err : ENOENT));
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw InputError(displayName, 0, "cannot read the file");
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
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
