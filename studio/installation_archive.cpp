/*
 * Packs an installation folder into a .zip or .tar.gz archive, and tells whether a file is such an
 * archive. PackInstallation lists the folder with collect. Then, inside WriteFileAtomicallyWith
 * and under a UTF-8 thread locale, it has a Packer write one top folder named after the archive
 * and every listed item beneath it. BuildArchive adds a lock file and a work folder beside the
 * target; the caller's build makes the installation in that folder before it is packed.
 * IsInstallationArchive reads only headers.
 */
#include "studio/installation_archive.h"

#include "studiodocument/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every entry gets these permissions, whatever the source's own mode.
constexpr mode_t kFilePermissions = 0644;
constexpr mode_t kFolderPermissions = 0755;

[[noreturn]] void failPacking(const QString &file, const QString &what)
{
    throw ArchiveError(QStringLiteral("%1: %2").arg(file, what).toStdString());
}

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The suffix of the format `name` asks for, as written in it.
QString formatSuffix(const QString &name)
{
    // The suffix keeps the name's own case: "Lex.TGZ" gives ".TGZ".
    for (const char *suffix : {".tar.gz", ".tgz", ".zip"})
        if (name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return name.right(int(std::strlen(suffix)));
    return {};
}

// The format `target`'s name asks for; an ArchiveError when it asks for none.
ArchiveFormat formatOrFail(const QString &target)
{
    const std::optional<ArchiveFormat> format = ArchiveFormatOf(target);
    if (!format)
        failPacking(target, QStringLiteral("expected an archive's name, ending in .zip, .tar.gz or .tgz"));
    return *format;
}

struct ArchiveDeleter {
    void operator()(archive *a) const { archive_write_free(a); }
};
struct ReadArchiveDeleter {
    void operator()(archive *a) const { archive_read_free(a); }
};
struct EntryDeleter {
    void operator()(archive_entry *e) const { archive_entry_free(e); }
};
using WriteArchive = std::unique_ptr<archive, ArchiveDeleter>;
using Entry = std::unique_ptr<archive_entry, EntryDeleter>;

// An open file descriptor, closed when it goes.
class SourceFd {
public:
    // Takes ownership of fd; a negative one, from a failed open, is not closed.
    explicit SourceFd(int fd) : fd_(fd) {}
    ~SourceFd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SourceFd(const SourceFd &) = delete;
    SourceFd &operator=(const SourceFd &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// What goes into the archive: a path relative to the installation, and
// whether it is a folder.
struct Item {
    QString relative;
    bool folder;
};

// Every folder and regular file below `root`, each folder before what it
// holds, in the order of their names. Throws on anything else.
void collect(const QString &root, const QString &relative, const QSet<QString> &leaveOut, QVector<Item> &items)
{
    const QDir dir(relative.isEmpty() ? root : root + QLatin1Char('/') + relative);
    if (!dir.exists())
        failPacking(dir.path(), QStringLiteral("cannot be read: there is no such folder"));
    // Hidden entries count too. The names are sorted by their UTF-16 code units, so items come in
    // the same order on each run.
    QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(names.begin(), names.end());
    for (const QString &name : names) {
        const QString path = relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
        // leaveOut holds root-relative paths joined with '/'; leaving out a folder drops
        // everything below it.
        if (leaveOut.contains(path))
            continue;
        const QString full = root + QLatin1Char('/') + path;
        struct stat st {};
        // lstat does not follow a symbolic link, so a link is refused below instead of being
        // packed.
        if (::lstat(QFile::encodeName(full).constData(), &st) != 0)
            failPacking(full, QStringLiteral("cannot be read: ") + reason(errno));
        if (S_ISDIR(st.st_mode)) {
            // The folder is appended before the recursion, so it comes before its contents.
            items.append({path, true});
            collect(root, path, leaveOut, items);
        } else if (S_ISREG(st.st_mode)) {
            items.append({path, false});
        } else {
            failPacking(full, QStringLiteral("expected a regular file or a folder in the installation"));
        }
    }
}

// UTF-8 as this thread's character set while it lives. The archive library
// spells names in the locale's character set, and in the C locale, which a
// program started from a bare environment has, a name beyond ASCII would
// have no spelling at all.
class Utf8Locale {
public:
    explicit Utf8Locale(const QString &target)
    {
        // The first of these locales that the system has is used, for character types only.
        for (const char *name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if ((utf8_ = ::newlocale(LC_CTYPE_MASK, name, locale_t(nullptr))))
                break;
        if (!utf8_)
            failPacking(target,
                 QStringLiteral("cannot be written: the system has no UTF-8 locale (C.UTF-8) to spell names in"));
        // uselocale affects only this thread; the destructor restores the previous locale before
        // freeing this one.
        before_ = ::uselocale(utf8_);
    }
    ~Utf8Locale()
    {
        ::uselocale(before_);
        ::freelocale(utf8_);
    }
    Utf8Locale(const Utf8Locale &) = delete;
    Utf8Locale &operator=(const Utf8Locale &) = delete;

private:
    locale_t utf8_ = locale_t(nullptr);
    locale_t before_ = locale_t(nullptr);
};

class Packer {
public:
    Packer(const QString &target, ArchiveFormat format, int fd) : target_(target), archive_(archive_write_new())
    {
        if (!archive_)
            failPacking(target_, QStringLiteral("cannot be written: out of memory"));
        archive *a = archive_.get();
        if (format == ArchiveFormat::Zip) {
            check(archive_write_set_format_zip(a));
            check(archive_write_zip_set_compression_deflate(a));
            // Names are given as UTF-8 and marked so in each entry.
            check(archive_write_set_format_option(a, "zip", "hdrcharset", "UTF-8"));
        } else {
            // ustar, with a pax header where a name needs one (beyond ASCII,
            // or long); pax names are UTF-8 whatever the locale.
            check(archive_write_set_format_pax_restricted(a));
            check(archive_write_add_filter_gzip(a));
        }
        // No padding after the end: the file is as long as the archive.
        check(archive_write_set_bytes_in_last_block(a, 1));
        check(archive_write_open_fd(a, fd));
    }

    void addFolder(const QString &name, const QString &source)
    {
        struct stat st {};
        if (::stat(QFile::encodeName(source).constData(), &st) != 0)
            failPacking(source, QStringLiteral("cannot be read: ") + reason(errno));
        // A folder entry's name ends in '/', its size is 0, and its time is the source folder's.
        Entry entry = newEntry(name + QLatin1Char('/'), AE_IFDIR, kFolderPermissions, st);
        archive_entry_set_size(entry.get(), 0);
        check(archive_write_header(archive_.get(), entry.get()));
    }

    void addFile(const QString &name, const QString &source)
    {
        // Opened without following a link or waiting for a writer, in case
        // the file was exchanged for one since the folder was read.
        SourceFd in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (in.get() < 0)
            failPacking(source, QStringLiteral("cannot be read: ") + reason(errno));
        struct stat st {};
        // fstat on the open descriptor describes the file that will be read, whatever the name
        // points to now.
        if (::fstat(in.get(), &st) != 0)
            failPacking(source, QStringLiteral("cannot be read: ") + reason(errno));
        if (!S_ISREG(st.st_mode))
            failPacking(source, QStringLiteral("expected a regular file in the installation"));
        Entry entry = newEntry(name, AE_IFREG, kFilePermissions, st);
        // The header states the size from fstat, so exactly that many bytes must follow.
        archive_entry_set_size(entry.get(), st.st_size);
        check(archive_write_header(archive_.get(), entry.get()));
        static constexpr std::size_t kChunk = 1 << 16;
        auto buffer = std::make_unique<char[]>(kChunk);
        off_t total = 0;
        for (;;) {
            const ssize_t n = ::read(in.get(), buffer.get(), kChunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                failPacking(source, QStringLiteral("cannot be read: ") + reason(errno));
            if (n == 0)
                break;
            total += n;
            // A file that grew is caught here. With a stated size of 100 and 120 bytes read, total
            // exceeds the size, the loop stops, and the check below reports the change. A file
            // that shrank ends short and is reported the same way.
            if (total > st.st_size)
                break;
            // archive_write_data may take fewer bytes than offered, so the rest is offered again
            // until the whole chunk is written.
            for (ssize_t done = 0; done < n;) {
                const la_ssize_t written =
                    archive_write_data(archive_.get(), buffer.get() + done, std::size_t(n - done));
                if (written <= 0)
                    failWrite();
                done += written;
            }
        }
        if (total != st.st_size)
            failPacking(source, QStringLiteral("changed while it was packed"));
        check(archive_write_finish_entry(archive_.get()));
    }

    // Writes what the compression still holds and the archive's end.
    void finish() { check(archive_write_close(archive_.get())); }

private:
    Entry newEntry(const QString &name, unsigned type, mode_t permissions, const struct stat &st)
    {
        Entry entry(archive_entry_new());
        if (!entry)
            failPacking(target_, QStringLiteral("cannot be written: out of memory"));
        // The name is given as UTF-8; the thread's UTF-8 locale lets the library spell it in each
        // format's header.
        archive_entry_set_pathname_utf8(entry.get(), name.toUtf8().constData());
        archive_entry_set_filetype(entry.get(), type);
        archive_entry_set_perm(entry.get(), permissions);
        // Only the modification time, with nanoseconds, is taken from the source.
        archive_entry_set_mtime(entry.get(), st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
        return entry;
    }

    void check(int status)
    {
        // ARCHIVE_OK and ARCHIVE_WARN pass; ARCHIVE_FAILED and ARCHIVE_FATAL, which lie below
        // ARCHIVE_WARN, throw.
        if (status < ARCHIVE_WARN)
            failWrite();
    }

    [[noreturn]] void failWrite()
    {
        const char *message = archive_error_string(archive_.get());
        failPacking(target_,
             QStringLiteral("cannot be written: ") +
                 (message ? QString::fromUtf8(message) : QStringLiteral("the archive library gave no reason")));
    }

    QString target_;
    WriteArchive archive_;
};

} // namespace

std::optional<ArchiveFormat> ArchiveFormatOf(const QString &target)
{
    // Only the file name is tested, so a folder in the path named like an archive does not count.
    const QString suffix = formatSuffix(QFileInfo(target).fileName());
    if (suffix.isEmpty())
        return std::nullopt;
    // Any suffix other than .zip, that is .tar.gz or .tgz in any case, means a gzipped tar.
    return suffix.compare(QLatin1String(".zip"), Qt::CaseInsensitive) == 0 ? ArchiveFormat::Zip : ArchiveFormat::TarGz;
}

QString ArchiveFolderName(const QString &target)
{
    const QString file = QFileInfo(target).fileName();
    // "Lexidom.tar.gz" gives "Lexidom"; a name without a known suffix stays whole.
    const QString name = file.left(file.size() - formatSuffix(file).size());
    // A name of a suffix alone (".zip") still unpacks into a folder.
    return name.isEmpty() ? QStringLiteral("vocarama") : name;
}

void PackInstallation(const QString &directory, const QString &target, const QStringList &leaveOut)
{
    const ArchiveFormat format = formatOrFail(target);
    // Made absolute so that the paths opened later do not depend on the working folder.
    const QString root = QFileInfo(directory).absoluteFilePath();
    if (!QFileInfo(root).isDir())
        failPacking(root, QStringLiteral("cannot be packed: there is no such folder"));
    QVector<Item> items;
    // The listing runs before WriteFileAtomicallyWith is called, so an unreadable entry or one of
    // another kind fails first.
    collect(root, QString(), QSet<QString>(leaveOut.begin(), leaveOut.end()), items);
    const QString folder = ArchiveFolderName(target);
    try {
        WriteFileAtomicallyWith(target, [&](int fd) {
            // The locale and the Packer live inside the callback, so both end when it returns.
            const Utf8Locale utf8(target);
            Packer packer(target, format, fd);
            // The top folder takes the root's time, and each item goes under it: folder "Lexidom"
            // and item "img/a.bmp" give "Lexidom/img/a.bmp".
            packer.addFolder(folder, root);
            for (const Item &item : items) {
                const QString name = folder + QLatin1Char('/') + item.relative;
                const QString source = root + QLatin1Char('/') + item.relative;
                if (item.folder)
                    packer.addFolder(name, source);
                else
                    packer.addFile(name, source);
            }
            packer.finish();
        });
    } catch (const FileError &e) {
        // The atomic writer's FileError comes out as an ArchiveError with the same message.
        throw ArchiveError(e.what());
    }
}

void BuildArchive(const QString &target, const std::function<void(const QString &folder)> &build,
                  const QStringList &leaveOut)
{
    // Checked first, so a wrong name fails before any lock or folder is made.
    formatOrFail(target);
    const QFileInfo archive(target);
    const QDir beside(archive.absolutePath());
    if (!beside.exists())
        failPacking(target, QStringLiteral("cannot be made: the folder it would be made in does not exist"));
    // One build of an archive at a time. What a build that was stopped (a
    // kill, Ctrl+C) left beside the archive goes when the next one starts.
    const QString prefix = QLatin1Char('.') + archive.fileName() + QStringLiteral(".export-");
    QLockFile lock(beside.filePath(prefix + QStringLiteral("lock")));
    lock.setStaleLockTime(0);
    // tryLock(0) tries once without waiting. LockFailedError means another process holds the lock;
    // any other error is taken to mean the folder cannot be written.
    if (!lock.tryLock(0))
        failPacking(target, lock.error() == QLockFile::LockFailedError
                                ? QStringLiteral("another build of it is running")
                                : QStringLiteral("cannot be made: its folder cannot be written"));
    // Only folders match the filter, so the lock file itself stays; earlier work folders go while
    // the lock is held.
    for (const QString &name : beside.entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        QDir(beside.filePath(name)).removeRecursively();
    // For "out/Lex.zip" the lock is "out/.Lex.zip.export-lock", and the work folder is
    // "out/.Lex.zip.export-" plus six random characters. The work folder is removed when work goes
    // out of scope, also on a throw.
    QTemporaryDir work(beside.filePath(prefix + QStringLiteral("XXXXXX")));
    if (!work.isValid())
        failPacking(target, QStringLiteral("cannot make a folder beside it: %1").arg(work.errorString()));
    const QString built = work.filePath(QStringLiteral("installation"));
    // PackInstallation fails unless build has made this folder.
    build(built);
    PackInstallation(built, target, leaveOut);
}

bool IsInstallationArchive(const QString &path)
{
    // Only an existing file with an archive suffix is opened.
    if (!ArchiveFormatOf(path) || !QFileInfo(path).isFile())
        return false;
    const Utf8Locale utf8(path);
    const std::unique_ptr<archive, ReadArchiveDeleter> reader(archive_read_new());
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_format_tar(reader.get());
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(path).constData(), 64 * 1024) != ARCHIVE_OK)
        return false;
    QString folder;
    bool sceneTi = false;
    archive_entry *entry = nullptr;
    int status;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
        const char *utf8Name = archive_entry_pathname_utf8(entry);
        // The UTF-8 name is preferred; otherwise the locale's spelling is read, which the UTF-8
        // locale above makes UTF-8 too.
        const QString name = QString::fromUtf8(utf8Name ? utf8Name : archive_entry_pathname(entry));
        const QString top = name.section(QLatin1Char('/'), 0, 0);
        // The first entry fixes the top folder. An empty top, as for a name starting with '/', or
        // a later entry under another top gives false: "Lex/SceneTi" followed by "Other/x" fails.
        if (top.isEmpty() || (!folder.isEmpty() && top != folder))
            return false;
        folder = top;
        sceneTi = sceneTi || name == folder + QStringLiteral("/SceneTi");
    }
    // True only when every header was read without error and one entry was exactly the top
    // folder's SceneTi.
    return status == ARCHIVE_EOF && sceneTi;
}
