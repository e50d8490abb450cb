#pragma once

// What an archive holds, read with libarchive as an unpacking program in a
// UTF-8 locale would (whatever locale the test runs in): each entry's name,
// kind, permissions, time and bytes.

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

#include <clocale>
#include <locale.h>

namespace studio_test {

struct ArchivedEntry {
    bool folder = false;
    int permissions = 0;
    qint64 modified = 0; // seconds since 1970
    QByteArray bytes;
};

// The entries of `path` by name; a folder's name without its closing '/'.
// Fails the test when the archive cannot be read to its end.
inline QMap<QString, ArchivedEntry> ArchiveContents(const QString &path)
{
    QMap<QString, ArchivedEntry> entries;
    // The reader spells names in the thread's locale.
    const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    if (!utf8) {
        ADD_FAILURE() << "no C.UTF-8 locale";
        return entries;
    }
    const locale_t before = ::uselocale(utf8);
    struct Restore {
        locale_t before, utf8;
        ~Restore()
        {
            ::uselocale(before);
            ::freelocale(utf8);
        }
    } restore{before, utf8};
    archive *a = archive_read_new();
    archive_read_support_filter_all(a);
    archive_read_support_format_all(a);
    if (archive_read_open_filename(a, QFile::encodeName(path).constData(), 1 << 16) != ARCHIVE_OK) {
        ADD_FAILURE() << path.toStdString() << ": " << archive_error_string(a);
        archive_read_free(a);
        return entries;
    }
    archive_entry *entry = nullptr;
    int status;
    while ((status = archive_read_next_header(a, &entry)) == ARCHIVE_OK) {
        const char *name = archive_entry_pathname_utf8(entry);
        if (!name) {
            ADD_FAILURE() << path.toStdString() << ": a name that is not UTF-8";
            break;
        }
        QString key = QString::fromUtf8(name);
        ArchivedEntry e;
        e.folder = archive_entry_filetype(entry) == AE_IFDIR;
        if (e.folder && key.endsWith(QLatin1Char('/')))
            key.chop(1);
        e.permissions = int(archive_entry_perm(entry));
        e.modified = archive_entry_mtime(entry);
        char buffer[1 << 14];
        la_ssize_t n;
        while ((n = archive_read_data(a, buffer, sizeof buffer)) > 0)
            e.bytes.append(buffer, qsizetype(n));
        if (n < 0)
            ADD_FAILURE() << path.toStdString() << ": " << archive_error_string(a);
        EXPECT_FALSE(entries.contains(key)) << "twice: " << key.toStdString();
        entries.insert(key, e);
    }
    EXPECT_EQ(status, ARCHIVE_EOF) << path.toStdString() << ": " << archive_error_string(a);
    archive_read_free(a);
    return entries;
}

} // namespace studio_test
