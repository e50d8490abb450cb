/*
 * Creates files in a folder without ever replacing one. placeUnique makes a hidden temporary with
 * mkostemp and lets a callback fill it. It then syncs and closes the file and moves it under the
 * wanted name, or a numbered variant, with a rename that refuses to overwrite. WriteUniqueFile
 * fills the temporary from bytes, and CopyToUniqueFile fills it from a checked regular file.
 * FileNameFor only derives a name from text. Errors throw UniqueFileError, and the temporary is
 * unlinked when filling, syncing or placing it fails.
 */
#include "studiodocument/unique_file.h"

#include "studiodocument/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

QString reason()
{
    // Reads errno when called, so it is called in the same expression as the failing call, before
    // anything else can change it.
    return QString::fromLocal8Bit(std::strerror(errno));
}

[[noreturn]] void fail(const QString &file, const QString &what)
{
    throw UniqueFileError(QStringLiteral("%1: %2").arg(file, what).toStdString());
}

// An open file descriptor, closed when it goes.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return fd_; }
    // Returns close's status so that a failed close counts as a failed write; later calls and the
    // destructor then do nothing.
    int reset()
    {
        const int status = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return status;
    }

private:
    int fd_;
};

// Loops because write may take only part of the data; an interrupted call is retried, and an error
// or a zero-byte write returns false.
bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Renames `from` to `to` unless `to` exists: false with errno EEXIST then.
bool renameNoReplace(const QByteArray &from, const QByteArray &to)
{
#ifdef SYS_renameat2
    constexpr unsigned kNoReplace = 1; // RENAME_NOREPLACE
    if (::syscall(SYS_renameat2, AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), kNoReplace) == 0)
        return true;
    // Only these errors mean that the call or its flag is not supported here; any other, EEXIST
    // included, is the answer.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
#endif
    // A file system without that rename: a second link to the file, which
    // fails as well when the name is taken.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    // As with rename: EEXIST or another real error is returned as is, and only missing link
    // support falls through.
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
        return false;
    // Nor links (FAT on a memory stick): look first, then rename.
    struct stat st;
    if (::lstat(to.constData(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.constData(), to.constData()) == 0;
}

// A hidden file in `dir` filled by `fill(fd)`, synced, then given the
// first free name of `wanted`.
template <typename Fill>
QString placeUnique(const QString &dir, const QString &wanted, Fill fill)
{
    if (wanted.isEmpty() || wanted.contains(QLatin1Char('/')) || wanted == QLatin1String(".") ||
        wanted == QLatin1String(".."))
        fail(wanted, QStringLiteral("a plain file name was expected"));
    if (!QDir().mkpath(dir))
        fail(dir, QStringLiteral("the folder cannot be made"));
    // mkostemp replaces the six X's, giving a hidden name beside the target such as
    // .photo.jpg.AbC123.
    QByteArray partial = QFile::encodeName(QDir(dir).filePath(QLatin1Char('.') + wanted + QStringLiteral(".XXXXXX")));
    Fd fd(::mkostemp(partial.data(), O_CLOEXEC));
    if (fd.get() < 0)
        fail(QDir(dir).filePath(wanted), QStringLiteral("cannot be written: ") + reason());
    const QString partialName = QFile::decodeName(partial);
    auto failPartial = [&](const QString &file, const QString &what) {
        ::unlink(partial.constData());
        fail(file, what);
    };
    if (const QString problem = fill(fd.get()); !problem.isEmpty())
        failPartial(QDir(dir).filePath(wanted), problem);
    // The mode is set, the data synced and the descriptor closed before any rename, so the file
    // appears under its name complete; a failed close counts as a failed write.
    if (::fchmod(fd.get(), NewFileMode()) != 0 || ::fsync(fd.get()) != 0 || fd.reset() != 0)
        failPartial(QDir(dir).filePath(wanted), QStringLiteral("cannot be written: ") + reason());

    const QFileInfo name(wanted);
    // "photo.jpg" gives base "photo" and suffix "jpg", tried as photo.jpg, then photo-2.jpg and so
    // on. ".hidden" has an empty complete base name, so it stays whole and is tried as .hidden-2.
    // "a.tar.gz" is tried as a.tar-2.gz.
    const QString base = name.completeBaseName().isEmpty() ? wanted : name.completeBaseName();
    const QString suffix = name.completeBaseName().isEmpty() ? QString() : name.suffix();
    for (int n = 1;; ++n) {
        QString candidate = n == 1 ? wanted : QStringLiteral("%1-%2").arg(base).arg(n);
        if (n > 1 && !suffix.isEmpty())
            candidate += QLatin1Char('.') + suffix;
        const QString target = QDir(dir).filePath(candidate);
        if (renameNoReplace(partial, QFile::encodeName(target))) {
            try {
                SyncFolder(dir);
            } catch (const FileError &e) {
                throw UniqueFileError(e.what());
            }
            return target;
        }
        // Only a taken name moves on to the next number; any other error, or reaching 10000 tries,
        // removes the temporary and throws.
        if (errno != EEXIST || n >= 10000)
            failPartial(target, QStringLiteral("cannot be put in place: ") + reason());
    }
}

} // namespace

QString WriteUniqueFile(const QString &dir, const QString &wanted, const QByteArray &bytes)
{
    return placeUnique(dir, wanted, [&](int fd) {
        return writeAll(fd, bytes.constData(), bytes.size()) ? QString()
                                                             : QStringLiteral("cannot be written: ") + reason();
    });
}

QString CopyToUniqueFile(const QString &dir, const QString &wanted, const QString &source)
{
    const QByteArray path = QFile::encodeName(source);
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        fail(source, QStringLiteral("cannot be read: ") + reason());
    if (!S_ISREG(st.st_mode))
        fail(source, QStringLiteral("expected a regular file"));
    // Opened without waiting, in case it was exchanged for a pipe meanwhile.
    Fd in(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (in.get() < 0)
        fail(source, QStringLiteral("cannot be read: ") + reason());
    // The check is repeated on the opened descriptor, so what gets read is the regular file that
    // was checked.
    if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
        fail(source, QStringLiteral("expected a regular file"));
    return placeUnique(dir, wanted, [&](int out) {
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            // The message names the source, and placeUnique puts the target's path before it.
            if (n < 0)
                return source + QStringLiteral(" cannot be read: ") + reason();
            if (n == 0)
                return QString();
            if (!writeAll(out, buffer, n))
                return QStringLiteral("cannot be written: ") + reason();
        }
    });
}

// Each run of characters that are not letters, digits or marks becomes one dash, and only between
// kept characters, so "  big  old chair! " gives "big-old-chair". Length counts code points; a
// character that, with its dash, would pass 40 ends the name.
QString FileNameFor(const QString &text, const QString &suffix, const QString &fallback)
{
    constexpr int kMaxLength = 40;
    QString name;
    int length = 0;
    bool dash = false;
    for (char32_t c : text.toUcs4()) {
        if (QChar::isLetterOrNumber(c) || QChar::isMark(c)) {
            const bool dashFirst = dash && !name.isEmpty();
            if (length + (dashFirst ? 2 : 1) > kMaxLength)
                break;
            if (dashFirst) {
                name += QLatin1Char('-');
                ++length;
            }
            dash = false;
            name += QString::fromUcs4(&c, 1);
            ++length;
        } else {
            dash = true;
        }
    }
    return (name.isEmpty() ? fallback : name) + suffix;
}
