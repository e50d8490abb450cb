#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

// An installation that could not be packed; the message names the file
// (the archive, or the file of the installation that could not be read) and
// what went wrong.
struct ArchiveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The archives an installation is exported as: a gzipped tar for Linux
// desktops, a zip for anyone.
enum class ArchiveFormat { TarGz, Zip };

// The format the name of `target` asks for: ".tar.gz" or ".tgz", or ".zip"
// (in any case); none for any other name.
std::optional<ArchiveFormat> ArchiveFormatOf(const QString &target);

// The folder an archive named `target` holds: its file name without the
// format's suffix ("kitchen-words.tar.gz" holds "kitchen-words/"), or
// "vocarama" when nothing is left.
QString ArchiveFolderName(const QString &target);

// Packs the installation in `directory` as the archive `target`, in the
// format its name asks for. Everything lies in one folder named as the
// archive, which a learner unpacks and opens with `vocarama FOLDER`: each
// folder and regular file below `directory` (but those whose names relative
// to it are in `leaveOut`), with UTF-8 names (a zip marks them so), the
// files' modification times, and permissions for any reader (0644 files,
// 0755 folders) whatever the installation's were. Anything else (a
// symbolic link, a pipe) is refused, so that nothing from outside the
// installation comes along.
//
// The archive is written beside `target`, synced and renamed into place:
// `target` holds what it held before or the whole archive. Throws
// ArchiveError.
void PackInstallation(const QString &directory, const QString &target, const QStringList &leaveOut = {});

// Builds an installation and packs it as the archive `target`: `build` makes
// it in a new folder beside `target` (so that no other disc fills up), which
// goes again whether the archive is made or not. One build of an archive
// runs at a time; what a build that was killed left beside the archive goes
// when the next starts. Throws ArchiveError, or what `build` throws.
void BuildArchive(const QString &target, const std::function<void(const QString &folder)> &build,
                  const QStringList &leaveOut = {});

// Whether `path` is an archive of an installation, as BuildArchive makes
// them: every entry lies in one folder, and the folder holds a "SceneTi".
// Only the entries' names are read. A build by name replaces no other file.
bool IsInstallationArchive(const QString &path);
