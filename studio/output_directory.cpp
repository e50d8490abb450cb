/*
 * Keeps an installation directory whole across builds. The constructor takes a lock file beside
 * the target and refuses a target that is not a directory or that holds something other than a
 * build of this project. It then removes the work directories of stopped builds and makes a new
 * one, and the build writes there through workDir. commit writes the marker, fsyncs the whole
 * tree, exchanges the work directory with the old target (or renames it into place) and syncs the
 * parent. Every temporary name starts with a dot, the target's name and ".studio-", so leftovers
 * are found by that prefix.
 */
#include "studio/output_directory.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const QString kWorkInfix = QStringLiteral(".studio-");

QString workPrefix(const QString &target)
{
    const QFileInfo info(target);
    // For a target /out/kitchen this gives ".kitchen.studio-": the lock is ".kitchen.studio-lock",
    // and each work directory adds twelve hex digits.
    return QLatin1Char('.') + info.fileName() + kWorkInfix;
}

void syncPath(const QString &path, bool directory)
{
    // Directories are opened with O_DIRECTORY so that fsync reaches their entries as well; the
    // descriptor is closed whether or not the sync worked.
    const int fd = ::open(QFile::encodeName(path).constData(), (directory ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw OutputError(QStringLiteral("%1 cannot be opened to sync: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))).toStdString());
    const int status = ::fsync(fd);
    ::close(fd);
    if (status != 0)
        throw OutputError(QStringLiteral("%1 cannot be synced: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))).toStdString());
}

void syncTree(const QString &dir)
{
    // Every file and directory below, hidden ones included, is synced before the top directory
    // itself.
    QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        syncPath(path, it.fileInfo().isDir());
    }
    syncPath(dir, true);
}

// Exchanges two directories in one step (Linux renameat2).
bool exchange(const QString &a, const QString &b)
{
#ifdef SYS_renameat2
    constexpr unsigned kExchange = 2; // RENAME_EXCHANGE
    // RENAME_EXCHANGE needs both paths to exist and swaps them in one step, so a reader sees
    // either the old installation or the new one, never neither.
    return ::syscall(SYS_renameat2, AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD,
                     QFile::encodeName(b).constData(), kExchange) == 0;
#else
    // Where the syscall is unknown, the exchange fails with ENOSYS, which commit reports.
    errno = ENOSYS;
    return false;
#endif
}

} // namespace

QString OutputDirectory::builtFrom(const QString &dir)
{
    QFile marker(dir + QLatin1Char('/') + QLatin1String(kMarkerFile));
    if (!marker.open(QIODevice::ReadOnly))
        return {};
    // A marker that is not JSON, or has no string "project", gives an empty string, the same as no
    // build at all.
    return QJsonDocument::fromJson(marker.readAll()).object().value(QStringLiteral("project")).toString();
}

OutputDirectory::OutputDirectory(const QString &target, const QString &projectId)
    : target_(QDir::cleanPath(QFileInfo(target).absoluteFilePath())), projectId_(projectId)
{
    const QFileInfo info(target_);
    const QString parent = info.absolutePath();
    if (!QFileInfo(parent).isDir())
        throw OutputError(QStringLiteral("%1: the directory it would be made in does not exist").arg(target).toStdString());
    lock_ = std::make_unique<QLockFile>(parent + QLatin1Char('/') + workPrefix(target_) + QStringLiteral("lock"));
    lock_->setStaleLockTime(0);
    // tryLock(0) gives up at once when another holder has the lock, rather than waiting.
    if (!lock_->tryLock(0))
        throw OutputError(QStringLiteral("%1: another build of it is running").arg(target).toStdString());

    // isSymLink also catches a dangling link, which exists() reports as missing; a link is refused
    // rather than followed.
    if (info.exists() || info.isSymLink()) {
        if (info.isSymLink() || !info.isDir())
            throw OutputError(QStringLiteral("%1 is not a directory; it is left as it is").arg(target).toStdString());
        // An empty directory, hidden and system entries counted, may always be replaced; a
        // non-empty one only when its marker names this same project.
        const bool empty = QDir(target_).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        const QString from = builtFrom(target_);
        if (!empty && from.isEmpty())
            throw OutputError(QStringLiteral("%1 holds something other than a build of vocarama-studio; it is left as it is "
                                             "(choose a new directory, or remove it yourself)")
                                  .arg(target)
                                  .toStdString());
        if (!empty && from != projectId_)
            throw OutputError(QStringLiteral("%1 holds the build of another project (%2); it is left as it is")
                                  .arg(target, from)
                                  .toStdString());
    }

    // What stopped builds left: their temporary directories, beside the target.
    QDir parentDir(parent);
    // Only directories with this target's prefix are matched; the lock is a file, so it is never
    // among them.
    const QStringList leftovers = parentDir.entryList({workPrefix(target_) + QLatin1Char('*')},
                                                      QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : leftovers)
        QDir(parentDir.filePath(name)).removeRecursively();

    // A fresh random suffix per build; mkdir fails rather than reuse an existing directory.
    work_ = parentDir.filePath(workPrefix(target_) + QUuid::createUuid().toString(QUuid::Id128).left(12));
    if (!QDir().mkdir(work_))
        throw OutputError(QStringLiteral("%1 cannot be made").arg(work_).toStdString());
}

OutputDirectory::~OutputDirectory()
{
    // After commit, commit itself has removed the work directory, so nothing is left to do here.
    if (!committed_ && !work_.isEmpty())
        QDir(work_).removeRecursively();
}

void OutputDirectory::commit()
{
    // Written last, so a target carries the marker only once the build it holds was complete.
    const QByteArray marker = QJsonDocument(QJsonObject{{"project", projectId_}, {"builder", "vocarama-studio"}}).toJson();
    QFile file(work_ + QLatin1Char('/') + QLatin1String(kMarkerFile));
    if (!file.open(QIODevice::WriteOnly) || file.write(marker) != marker.size() || !file.flush())
        throw OutputError(QStringLiteral("%1 cannot be written").arg(file.fileName()).toStdString());
    file.close();
    // Synced before the swap, so the new files are on disc before their name points at them.
    syncTree(work_);

    const QString parent = QFileInfo(target_).absolutePath();
    // An existing target is exchanged, leaving the old installation under the work name; a missing
    // one is simply renamed into place.
    if (QFileInfo::exists(target_)) {
        if (!exchange(work_, target_))
            throw OutputError(QStringLiteral("%1 cannot be put in place: %2")
                                  .arg(target_, QString::fromLocal8Bit(std::strerror(errno)))
                                  .toStdString());
    } else if (std::rename(QFile::encodeName(work_).constData(), QFile::encodeName(target_).constData()) != 0) {
        throw OutputError(QStringLiteral("%1 cannot be put in place: %2")
                              .arg(target_, QString::fromLocal8Bit(std::strerror(errno)))
                              .toStdString());
    }
    // Syncs the parent's entries so that the rename itself is on disc.
    syncPath(parent, true);
    // Set before the removal, so the destructor does not remove anything again.
    committed_ = true;
    // The previous installation now stands where the build was made.
    QDir(work_).removeRecursively();
}
