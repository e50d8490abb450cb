/*
 * Replaces a file on disc so that a crash leaves either its old or its new contents. A hidden
 * temporary file is made in the same folder, filled, synced, given the usual permissions and
 * renamed over the target, and then the folder itself is synced. Any failure removes the temporary
 * file and throws FileError, whose message names the path, the step and the system error.
 * RemoveStoppedWrites clears temporary files that an interrupted write left behind. NewFileMode
 * reads the process umask without changing it.
 */
#include "studiodocument/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString &path, const QString &what, int error)
{
    throw FileError(QStringLiteral("%1: %2: %3").arg(path, what, QString::fromLocal8Bit(std::strerror(error))).toStdString());
}

// Loops because write may take only part of the buffer. For example, with 10 bytes, a write
// returning 4 advances data by 4 and leaves 6 for the next pass. A call interrupted by a signal is
// retried rather than treated as an error.
void writeAll(int fd, const char *data, qsizetype size, const QString &path)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(path, QStringLiteral("cannot write"), errno);
        }
        data += n;
        size -= n;
    }
}

// Writes what `fill` produces into a new file beside `path` and renames it
// into place.
template <typename Fill>
void replaceAtomically(const QString &path, Fill fill)
{
    const QFileInfo info(path);
    const QString dir = info.absolutePath();
    // The temporary file sits in the target's own folder, so the later rename stays on one
    // filesystem, where rename replaces the name in one step. mkostemp rewrites the six X's in
    // place, which is why the buffer is a mutable QByteArray.
    QByteArray temp = QFile::encodeName(QDir(dir).filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        fail(path, QStringLiteral("cannot make a file beside it"), errno);
    try {
        fill(fd);
        // The contents must reach the disc before the rename makes the name point at them, or a
        // crash could leave the name on an empty or partial file.
        if (::fsync(fd) != 0)
            fail(path, QStringLiteral("cannot sync"), errno);
        // New files get the usual permissions rather than mkstemp's private ones.
        ::fchmod(fd, NewFileMode());
        // A failing close can still report a write error, so the file is not put in place when it
        // does.
        if (::close(fd) != 0) {
            ::unlink(temp.constData());
            fail(path, QStringLiteral("cannot write"), errno);
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temp.constData());
        throw;
    }
    if (::rename(temp.constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
        // errno is saved first because the unlink that follows may overwrite it.
        const int error = errno;
        ::unlink(temp.constData());
        fail(path, QStringLiteral("cannot put the new file in place"), error);
    }
    // The folder is synced after the rename so that the new name, and not only the new contents,
    // survives a power cut.
    SyncFolder(dir);
}

} // namespace

void SyncFolder(const QString &dir)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fail(dir, QStringLiteral("cannot open the folder to sync it"), errno);
    const int status = ::fsync(fd);
    // errno is captured before close, which may change it.
    const int error = errno;
    ::close(fd);
    if (status != 0)
        fail(dir, QStringLiteral("cannot sync the folder"), error);
}

void WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    replaceAtomically(path, [&](int fd) { writeAll(fd, bytes.constData(), bytes.size(), path); });
}

void WriteFileAtomicallyWith(const QString &path, const std::function<void(int fd)> &fill)
{
    replaceAtomically(path, fill);
}

void RemoveStoppedWrites(const QString &path)
{
    const QFileInfo info(path);
    const QDir dir(info.absolutePath());
    const QString prefix = QStringLiteral(".%1.").arg(info.fileName());
    // Matches the temporary names replaceAtomically makes: a dot, the file name, a dot and the six
    // characters mkostemp fills in.
    for (const QString &name : dir.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
}

mode_t NewFileMode()
{
    // The fallback of 022 applies when /proc cannot be read or has no Umask line.
    mode_t mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                // Skips the six characters of "Umask:" and reads the rest in octal. For example,
                // "Umask:\t0027" gives 027, so the mode becomes 0666 & ~027 = 0640.
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(value);
            }
    }
    return 0666 & ~mask;
}
