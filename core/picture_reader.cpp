/*
 * Turns picture bytes into a QImage that fits a PictureLimit, and reports every failure as an
 * InputError. ReadPicture reads the file through DataFile, capped at maxFileBytes, and hands the
 * bytes to DecodePicture. DecodePicture checks the size given in the header, caps the decoder's
 * allocation and then checks the decoded size again.
 */
#include "core/picture_reader.h"

#include "core/data_file.h"
#include "core/input_error.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <optional>

namespace {

[[noreturn]] void refusePicture(const std::string &displayName, const std::string &what)
{
    throw InputError(displayName, 0, "cannot read the picture: " + what);
}

void checkSize(const QSize &size, const std::string &displayName, const PictureLimit &limit)
{
    if (size.width() > limit.maxSide || size.height() > limit.maxSide)
        refusePicture(displayName, "it is " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                                " pixels, more than the " + std::to_string(limit.maxSide) + " x " +
                                std::to_string(limit.maxSide) + " " + limit.what + " may have");
}

} // namespace

QImage DecodePicture(const QByteArray &bytes, const char *format, const std::string &displayName,
                     const PictureLimit &limit)
{
    if (bytes.isEmpty())
        refusePicture(displayName, "the file is empty");
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    // Some formats give no size before decoding; for them only the allocation cap and the check
    // after reading apply.
    if (size.isValid())
        checkSize(size, displayName, limit);
    // For formats that cannot tell their size before decoding, the most a
    // picture of the largest size takes in 32-bit colour (at least 1 MiB,
    // the toolkit's unit).
    const long long most = 4LL * limit.maxSide * limit.maxSide;
    // The cap is rounded up to whole MiB. With maxSide 256, 4*256*256 = 262144 bytes gives (262144
    // + 1048575) >> 20 = 1 MiB. With maxSide 4096, 67108864 bytes gives 64 MiB.
    reader.setAllocationLimit(static_cast<int>(std::max<long long>(1, (most + (1 << 20) - 1) >> 20)));
    QImage picture = reader.read();
    if (picture.isNull()) {
        if (!limit.undecodable.empty())
            throw InputError(displayName, 0, limit.undecodable);
        refusePicture(displayName, reader.errorString().toStdString());
    }
    // Checked after decoding as well, which covers pictures whose size the header did not give.
    checkSize(picture.size(), displayName, limit);
    return picture;
}

QImage ReadPicture(const std::filesystem::path &file, const std::string &displayName, const PictureLimit &limit)
{
    DataFile in(file, "picture");
    // When the file failed to open, nothing is read; for either failure the message is DataFile's
    // problem().
    const std::optional<std::string> bytes = in.isOpen() ? in.readAll(limit.maxFileBytes) : std::nullopt;
    if (!bytes)
        throw InputError(displayName, 0, in.problem());
    // A null format lets the reader know the format by the file's contents.
    return DecodePicture(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())), nullptr, displayName, limit);
}
