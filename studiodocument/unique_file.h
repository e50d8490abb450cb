#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

struct UniqueFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// New files in a project's folder that never take the place of one already
// there. The contents go into a hidden file beside the target, are synced,
// and are then linked in under the wanted name or, when a file of that name
// exists, the first free one of "name-2.ext", "name-3.ext", ...; the folder
// is synced after. A file is there whole or not at all. Missing folders on
// the way are made. Each returns the path of the new file and throws
// UniqueFileError naming the file and what went wrong.

// Writes `bytes` as `dir`/`wanted` (a plain file name).
QString WriteUniqueFile(const QString &dir, const QString &wanted, const QByteArray &bytes);

// Copies the regular file `source` as `dir`/`wanted`; a named pipe, a
// directory or a device is refused unopened.
QString CopyToUniqueFile(const QString &dir, const QString &wanted, const QString &source);

// A file name made from `text` (a word in any script): its letters and
// digits, other characters as '-', at most 40 characters, then `suffix`
// ("chair.wav", "стул.wav"); `fallback` when nothing of the text is left.
QString FileNameFor(const QString &text, const QString &suffix, const QString &fallback);
