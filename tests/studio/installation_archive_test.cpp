// The exported archives: an installation packed as a zip or a gzipped tar
// and read back as an unpacking program reads it (one folder named as the
// archive, the same names in UTF-8 and the same bytes, permissions for any
// reader, the files' times), and a target that cannot be written, or an
// installation that cannot be read, named in the error with nothing left
// beside the target.

#include "archive_contents.h"
#include "support/ordinary_user.h"
#include "studio/installation_archive.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace studio_test;

namespace {

constexpr qint64 kOldTime = 1'600'000'000; // 2020-09-13, a time no file of the test has by itself

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void setTime(const QString &path, qint64 seconds)
{
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// A small installation: names beyond ASCII, a binary file, an empty one, a
// file only its owner may read, a folder in a folder, the build's marker;
// every file and folder readable by all but where a test says otherwise.
// The files by their names below the folder.
QMap<QString, QByteArray> makeInstallation(const QString &dir)
{
    QByteArray binary;
    for (int i = 0; i < 70000; ++i)
        binary.append(char((i * 7919) >> 3));
    const QMap<QString, QByteArray> files{
        {QStringLiteral("SceneTi"), "[Topics]\r\nKitchen\r\n"},
        {QStringLiteral("Kitchen/scene.bmp"), binary},
        {QStringLiteral("Kitchen/стул.wav"), "RIFF....WAVE"},
        {QStringLiteral("Küche/Wörter/椅子.txt"), QByteArray("\xe6\xa4\x85\xe5\xad\x90\n")},
        {QStringLiteral("Empty"), QByteArray()},
        {QStringLiteral("private.dat"), "only the owner reads this"},
    };
    for (auto it = files.begin(); it != files.end(); ++it)
        writeFile(dir + QLatin1Char('/') + it.key(), it.value());
    writeFile(dir + QStringLiteral("/.vocarama-studio"), "project id");
    for (const QString &path :
         {QString(), QStringLiteral("/Kitchen"), QStringLiteral("/Küche"), QStringLiteral("/Küche/Wörter")})
        QFile::setPermissions(dir + path, QFileDevice::Permissions(0x7755));
    for (auto it = files.begin(); it != files.end(); ++it)
        QFile::setPermissions(dir + QLatin1Char('/') + it.key(), QFileDevice::Permissions(0x6644));
    QFile::setPermissions(dir + QStringLiteral("/private.dat"), QFile::ReadOwner | QFile::WriteOwner);
    setTime(dir + QStringLiteral("/Kitchen/стул.wav"), kOldTime);
    setTime(dir + QStringLiteral("/Küche/Wörter"), kOldTime + 60);
    return files;
}

QStringList entriesOf(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The names in a zip's central directory whose entries are marked as UTF-8
// (bit 11 of the flags), and those that are not.
std::pair<QStringList, QStringList> zipNamesByUtf8Mark(const QByteArray &zip)
{
    auto u16 = [&](qsizetype at) { return int(uchar(zip[at])) | int(uchar(zip[at + 1])) << 8; };
    auto u32 = [&](qsizetype at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    std::pair<QStringList, QStringList> names;
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return names;
    qsizetype at = u32(end + 16);
    for (int n = u16(end + 10); n > 0 && at + 46 <= zip.size() && zip.mid(at, 4) == QByteArray("PK\x01\x02", 4); --n) {
        const QString name = QString::fromUtf8(zip.mid(at + 46, u16(at + 28)));
        (u16(at + 8) & 0x0800 ? names.first : names.second) << name;
        at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32);
    }
    return names;
}

} // namespace

TEST(InstallationArchive, FormatAndFolderFromTheName)
{
    const struct {
        const char *name;
        std::optional<ArchiveFormat> format;
        const char *folder;
    } cases[] = {
        {"/home/teacher/kitchen-words.tar.gz", ArchiveFormat::TarGz, "kitchen-words"},
        {"kitchen-words.tgz", ArchiveFormat::TarGz, "kitchen-words"},
        {"Kitchen.Words.ZIP", ArchiveFormat::Zip, "Kitchen.Words"},
        {"кухня.zip", ArchiveFormat::Zip, "кухня"},
        {".zip", ArchiveFormat::Zip, "vocarama"},
        {"kitchen.tar", std::nullopt, "kitchen.tar"},
        {"kitchen.gz", std::nullopt, "kitchen.gz"},
        {"zip", std::nullopt, "zip"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArchiveFormatOf(QString::fromUtf8(c.name)), c.format);
        EXPECT_EQ(ArchiveFolderName(QString::fromUtf8(c.name)), QString::fromUtf8(c.folder));
    }
}

// Packed and read back in each format: one folder named as the archive, the
// same files with the same bytes, the marker left out, nothing else beside
// the archive.
TEST(InstallationArchive, ReadsBackAsTheInstallationInOneFolder)
{
    for (const char *archiveName : {"Küchenwörter.zip", "Küchenwörter.tar.gz", "kitchen.tgz"}) {
        SCOPED_TRACE(archiveName);
        QTemporaryDir temp;
        const QString installation = temp.filePath(QStringLiteral("build/installation"));
        const QMap<QString, QByteArray> files = makeInstallation(installation);
        const QString target = temp.filePath(QStringLiteral("out/") + QString::fromUtf8(archiveName));
        QDir().mkpath(temp.filePath(QStringLiteral("out")));
        PackInstallation(installation, target, {QStringLiteral(".vocarama-studio")});

        EXPECT_EQ(entriesOf(temp.filePath(QStringLiteral("out"))), QStringList{QString::fromUtf8(archiveName)});
        const QString folder = ArchiveFolderName(target);
        const QMap<QString, ArchivedEntry> entries = ArchiveContents(target);
        QStringList expected{folder, folder + QStringLiteral("/Kitchen"), folder + QStringLiteral("/Küche"),
                             folder + QStringLiteral("/Küche/Wörter")};
        for (auto it = files.begin(); it != files.end(); ++it)
            expected << folder + QLatin1Char('/') + it.key();
        expected.sort();
        EXPECT_EQ(QStringList(entries.keys()).join(QLatin1Char('\n')).toStdString(),
                  expected.join(QLatin1Char('\n')).toStdString());
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            const QString inside = it.key().mid(folder.size() + 1);
            EXPECT_EQ(it->folder, inside.isEmpty() || !files.contains(inside));
            EXPECT_EQ(it->permissions, it->folder ? 0755 : 0644);
            if (!it->folder)
                EXPECT_EQ(it->bytes, files.value(inside));
        }
        EXPECT_EQ(entries.value(folder + QStringLiteral("/Kitchen/стул.wav")).modified, kOldTime);
        EXPECT_EQ(entries.value(folder + QStringLiteral("/Küche/Wörter")).modified, kOldTime + 60);
    }
}

// A zip marks its names as UTF-8, so that unpacking programs on any system
// read "стул.wav" rather than the letters of an old code page.
TEST(InstallationArchive, AZipMarksItsNamesAsUtf8)
{
    QTemporaryDir temp;
    const QString installation = temp.filePath(QStringLiteral("installation"));
    makeInstallation(installation);
    const QString target = temp.filePath(QStringLiteral("Küchenwörter.zip"));
    PackInstallation(installation, target);
    const auto [marked, unmarked] = zipNamesByUtf8Mark(fileBytes(target));
    EXPECT_TRUE(marked.contains(QStringLiteral("Küchenwörter/Kitchen/стул.wav"))) << marked.join(' ').toStdString();
    EXPECT_TRUE(marked.contains(QStringLiteral("Küchenwörter/Küche/Wörter/椅子.txt")));
    for (const QString &name : unmarked)
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; }))
            << "not marked: " << name.toStdString();
}

// What cannot be written or read is named, the previous archive stays as it
// was, and nothing is left beside it.
TEST(InstallationArchive, AFailureNamesTheFileAndLeavesNothing)
{
    struct Case {
        const char *name;
        std::function<void(const QString &installation, const QString &out)> prepare;
        QString (*named)(const QString &installation, const QString &target); // the file the error names
    };
    const Case cases[] = {
        {"a folder that cannot be written",
         [](const QString &, const QString &out) { QFile::setPermissions(out, QFileDevice::Permissions(0x5555)); },
         [](const QString &, const QString &target) { return target; }},
        {"a file that cannot be read",
         [](const QString &installation, const QString &) {
             QFile::setPermissions(installation + QStringLiteral("/Kitchen/scene.bmp"), QFileDevice::Permissions());
         },
         [](const QString &installation, const QString &) {
             return installation + QStringLiteral("/Kitchen/scene.bmp");
         }},
        {"a link to a file outside",
         [](const QString &installation, const QString &) {
             QFile::link(QStringLiteral("/etc/passwd"), installation + QStringLiteral("/Kitchen/passwd"));
         },
         [](const QString &installation, const QString &) { return installation + QStringLiteral("/Kitchen/passwd"); }},
    };
    for (const char *archiveName : {"kitchen.zip", "kitchen.tar.gz"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(archiveName) + ", " + c.name);
            QTemporaryDir temp;
            QFile::setPermissions(temp.path(), QFileDevice::Permissions(0x7755));
            const QString installation = temp.filePath(QStringLiteral("installation"));
            makeInstallation(installation);
            QFile::setPermissions(installation + QStringLiteral("/private.dat"), QFileDevice::Permissions(0x6644));
            const QString out = temp.filePath(QStringLiteral("out"));
            const QString target = out + QLatin1Char('/') + QString::fromLatin1(archiveName);
            writeFile(target, "the archive exported before");
            QFile::setPermissions(target, QFileDevice::Permissions(0x6666));
            QFile::setPermissions(out, QFileDevice::Permissions(0x7777));
            c.prepare(installation, out);
            QString error;
            asOrdinaryUser([&] {
                try {
                    PackInstallation(installation, target);
                } catch (const ArchiveError &e) {
                    error = QString::fromUtf8(e.what());
                }
            });
            EXPECT_TRUE(error.startsWith(c.named(installation, target) + QStringLiteral(": "))) << error.toStdString();
            EXPECT_EQ(fileBytes(target), "the archive exported before");
            EXPECT_EQ(entriesOf(out), QStringList{QString::fromLatin1(archiveName)});
        }
    }
}

// A name that asks for no archive is refused before anything is written.
TEST(InstallationArchive, ANameOfNoArchiveIsRefused)
{
    QTemporaryDir temp;
    const QString installation = temp.filePath(QStringLiteral("installation"));
    makeInstallation(installation);
    const QString target = temp.filePath(QStringLiteral("kitchen.rar"));
    try {
        PackInstallation(installation, target);
        ADD_FAILURE() << "packed";
    } catch (const ArchiveError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  target + QStringLiteral(": expected an archive's name, ending in .zip, .tar.gz or .tgz"));
    }
    EXPECT_FALSE(QFileInfo::exists(target));
}

// Only an archive of an installation, read to its end, is known as one: a
// build by name replaces no other file.
TEST(InstallationArchive, OnlyAnInstallationsArchiveIsKnownAsOne)
{
    QTemporaryDir temp;
    const QString installation = temp.filePath(QStringLiteral("installation"));
    makeInstallation(installation);
    const QString words = temp.filePath(QStringLiteral("words"));
    makeInstallation(words);
    QFile::remove(words + QStringLiteral("/SceneTi"));
    for (const char *name : {"kitchen.zip", "kitchen.tar.gz"})
        PackInstallation(installation, temp.filePath(QString::fromUtf8(name)));
    PackInstallation(words, temp.filePath(QStringLiteral("words.zip")));
    const QByteArray whole = fileBytes(temp.filePath(QStringLiteral("kitchen.tar.gz")));
    writeFile(temp.filePath(QStringLiteral("cut.tar.gz")), whole.left(whole.size() / 2));
    writeFile(temp.filePath(QStringLiteral("notes.zip")), "a person's own notes");
    QDir().mkpath(temp.filePath(QStringLiteral("folder.zip")));
    QFile::copy(temp.filePath(QStringLiteral("kitchen.zip")), temp.filePath(QStringLiteral("kitchen.txt")));

    const struct {
        const char *name;
        bool installation;
    } cases[] = {
        {"kitchen.zip", true},     {"kitchen.tar.gz", true}, {"words.zip", false},  {"cut.tar.gz", false},
        {"notes.zip", false},      {"folder.zip", false},    {"missing.zip", false}, {"kitchen.txt", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsInstallationArchive(temp.filePath(QString::fromUtf8(c.name))), c.installation) << c.name;
}

// A build of an archive stopped by a kill leaves its folder beside the
// archive: the next build of that archive removes it. While a build holds
// the archive, another is refused at once with the archive's name.
TEST(InstallationArchive, TheNextBuildTidiesAfterAKilledOne)
{
    QTemporaryDir temp;
    const QString target = temp.filePath(QStringLiteral("kitchen.zip"));
    const QString left = temp.filePath(QStringLiteral(".kitchen.zip.export-Ab12Cd/installation"));
    makeInstallation(left);
    writeFile(temp.filePath(QStringLiteral("notes.txt")), "a person's own notes");
    {
        // The lock a killed build leaves: it names a process that is gone.
        QLockFile stale(temp.filePath(QStringLiteral(".kitchen.zip.export-lock")));
        ASSERT_TRUE(stale.tryLock(0));
        QFile::copy(temp.filePath(QStringLiteral(".kitchen.zip.export-lock")), temp.filePath(QStringLiteral("lock.copy")));
    }
    QFile lockFile(temp.filePath(QStringLiteral("lock.copy")));
    ASSERT_TRUE(lockFile.open(QIODevice::ReadOnly));
    QByteArray lockText = lockFile.readAll();
    lockFile.close();
    QFile::remove(temp.filePath(QStringLiteral("lock.copy")));
    lockText.replace(QByteArray::number(QCoreApplication::applicationPid()), "2147483646");
    writeFile(temp.filePath(QStringLiteral(".kitchen.zip.export-lock")), lockText);

    QStringList seenBeside;
    BuildArchive(target, [&](const QString &folder) {
        seenBeside = entriesOf(temp.path());
        makeInstallation(folder);
    });
    EXPECT_FALSE(seenBeside.contains(QStringLiteral(".kitchen.zip.export-Ab12Cd"))) << seenBeside.join(' ').toStdString();
    EXPECT_EQ(entriesOf(temp.path()), (QStringList{QStringLiteral("kitchen.zip"), QStringLiteral("notes.txt")}));

    // A build that is running.
    QLockFile running(temp.filePath(QStringLiteral(".kitchen.zip.export-lock")));
    ASSERT_TRUE(running.tryLock(0));
    try {
        BuildArchive(target, [](const QString &) { ADD_FAILURE() << "built beside a running build"; });
        ADD_FAILURE() << "no error";
    } catch (const ArchiveError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), target + QStringLiteral(": another build of it is running"));
    }
}
