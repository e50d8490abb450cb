#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <stdexcept>

#include <sys/types.h>

// A file that could not be written or copied; the message names it and says
// what the system answered.
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes `bytes` as the file `path`: into a new file beside it, synced to the
// disc, then renamed over it and the directory synced, so that the file holds
// either what it held before or all of `bytes`, whenever the machine stops.
// Throws FileError.
void WriteFileAtomically(const QString &path, const QByteArray &bytes);

// The same for contents made as they are written: `fill` writes them into
// the open file it is given (and leaves it open). What `fill` throws leaves
// the file as it was, with nothing beside it, and is passed on.
void WriteFileAtomicallyWith(const QString &path, const std::function<void(int fd)> &fill);

// Syncs the folder `dir`, so that the names of its files (a rename, a new
// link) outlast a power cut. Throws FileError.
void SyncFolder(const QString &dir);

// The permissions a new file gets: readable by all unless the process's
// file mode mask says otherwise. Read from /proc: setting the mask to learn
// it would, for that moment, give the files other threads make no mask.
mode_t NewFileMode();

// Removes what writes of `path` stopped midway left beside it (the files
// WriteFileAtomically writes before renaming them into place).
void RemoveStoppedWrites(const QString &path);
