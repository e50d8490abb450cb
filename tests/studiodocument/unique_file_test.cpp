// New files in a project's folder: never in place of one that is there,
// whole or not at all, and nothing left behind.

#include "support/ordinary_user.h"
#include "studiodocument/unique_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lists every entry, hidden ones and dangling links included, sorted by name, so a leftover
// temporary file or a second copy would show in the comparison.
QStringList everything(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A file that cannot be opened reads as a marker text rather than as empty bytes, so it never
// matches an expected content.
QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

void put(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(UniqueFile, TakesTheFirstFreeNameAndLeavesWhatIsThere)
{
    enum Kind { File, Directory, DanglingLink };
    struct Case {
        const char *wanted;
        std::vector<std::pair<const char *, Kind>> there;
        const char *expected;
    };
    // A taken name gets a counter before its extension, counting up from 2: with chair.wav and
    // chair-2.wav there, the next is chair-3.wav. A folder or a link to nothing takes the name
    // just as a file does, and a name without an extension gets the counter at its end.
    const Case cases[] = {
        {"chair.wav", {}, "chair.wav"},
        {"chair.wav", {{"chair.wav", File}}, "chair-2.wav"},
        {"chair.wav", {{"chair.wav", File}, {"chair-2.wav", File}}, "chair-3.wav"},
        {"chair.wav", {{"chair.wav", Directory}}, "chair-2.wav"},
        {"chair.wav", {{"chair.wav", DanglingLink}}, "chair-2.wav"},
        {"take", {{"take", File}}, "take-2"},
        {"стул.flac", {{"стул.flac", File}}, "стул-2.flac"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wanted + std::string(" beside ") + std::to_string(c.there.size()));
        QTemporaryDir temp;
        const QString dir = temp.filePath(QStringLiteral("sounds"));
        QDir().mkpath(dir);
        QStringList before;
        for (const auto &[name, kind] : c.there) {
            const QString path = QDir(dir).filePath(QString::fromUtf8(name));
            before << QString::fromUtf8(name);
            // Each existing file holds its own name, so the check after the write can tell that
            // none was overwritten.
            if (kind == File)
                put(path, "a person's " + QByteArray(name));
            else if (kind == Directory)
                QDir().mkpath(path);
            else
                ASSERT_EQ(::symlink("/nonexistent/target", QFile::encodeName(path).constData()), 0);
        }
        const QString made = WriteUniqueFile(dir, QString::fromUtf8(c.wanted), "new bytes");
        EXPECT_EQ(made, QDir(dir).filePath(QString::fromUtf8(c.expected)));
        EXPECT_EQ(contents(made), "new bytes");
        // The new file is expected to be readable by others, not only by its owner.
        EXPECT_EQ(QFileInfo(made).permissions() & QFile::ReadOther, QFile::ReadOther);
        // What the folder holds afterwards is what was there plus the one expected name, sorted to
        // match the listing's order.
        QStringList after = before;
        after << QString::fromUtf8(c.expected);
        after.sort();
        EXPECT_EQ(everything(dir), after);
        for (const auto &[name, kind] : c.there)
            if (kind == File)
                EXPECT_EQ(contents(QDir(dir).filePath(QString::fromUtf8(name))), "a person's " + QByteArray(name));
    }
}

TEST(UniqueFile, MakesTheFolderAndCopiesOnlyRegularFiles)
{
    QTemporaryDir temp;
    // Neither project nor sounds exists yet, so the copy has to make both levels.
    const QString dir = temp.filePath(QStringLiteral("project/sounds"));
    // A large body with a distinct tail would show a copy that stopped early.
    put(temp.filePath(QStringLiteral("take.ogg")), QByteArray(200000, 'x') + "end");
    const QString copy = CopyToUniqueFile(dir, QStringLiteral("take.ogg"), temp.filePath(QStringLiteral("take.ogg")));
    EXPECT_EQ(copy, dir + QStringLiteral("/take.ogg"));
    EXPECT_EQ(contents(copy), QByteArray(200000, 'x') + "end");

    // A pipe would block a reader until someone writes to it: refused at
    // once. So are a directory and a file that is not there.
    const QString fifo = temp.filePath(QStringLiteral("pipe.wav"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // One timer spans all three refusals; staying under the two-second bound shows the pipe was
    // not opened and waited on.
    const auto started = std::chrono::steady_clock::now();
    for (const QString &source : {fifo, temp.path(), temp.filePath(QStringLiteral("none.wav"))}) {
        SCOPED_TRACE(source.toStdString());
        try {
            CopyToUniqueFile(dir, QStringLiteral("word.wav"), source);
            ADD_FAILURE() << "copied";
        } catch (const UniqueFileError &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(source + QStringLiteral(": "))) << e.what();
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // The refused copies left nothing, not even a partly written file, beside the first copy.
    EXPECT_EQ(everything(dir), QStringList{QStringLiteral("take.ogg")});

    // A name that is empty, holds a slash, or is the parent folder is refused.
    for (const QString &bad : {QString(), QStringLiteral("a/b.wav"), QStringLiteral("..")})
        EXPECT_THROW(WriteUniqueFile(dir, bad, "x"), UniqueFileError) << bad.toStdString();
}

TEST(UniqueFile, AFolderThatCannotBeMadeIsNamed)
{
    QTemporaryDir temp;
    // A regular file stands where the project folder would be made, so making project/sounds
    // fails, and that file must be left as it was.
    put(temp.filePath(QStringLiteral("project")), "a file where the folder would be");
    const QString dir = temp.filePath(QStringLiteral("project/sounds"));
    try {
        WriteUniqueFile(dir, QStringLiteral("word.wav"), "x");
        ADD_FAILURE() << "written";
    } catch (const UniqueFileError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), dir + QStringLiteral(": the folder cannot be made"));
    }
    EXPECT_EQ(contents(temp.filePath(QStringLiteral("project"))), "a file where the folder would be");
}

TEST(UniqueFile, AFolderThatCannotBeWrittenIsNamedAndLeftClean)
{
    QTemporaryDir temp;
    const QString dir = temp.filePath(QStringLiteral("locked"));
    QDir().mkpath(dir);
    // Anyone may look in, nobody may write.
    QFile::setPermissions(temp.path(), QFileDevice::Permissions(0x7755));
    QFile::setPermissions(dir, QFileDevice::Permissions(0x5555));
    asOrdinaryUser([&] {
        try {
            WriteUniqueFile(dir, QStringLiteral("word.wav"), "x");
            ADD_FAILURE() << "written";
        } catch (const UniqueFileError &e) {
            // The message starts with the full path of the file the write tried, followed by the
            // words cannot be written.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(dir + QStringLiteral("/word.wav: cannot be written: ")))
                << e.what();
        }
    });
    // Write permission on the folder is given back before the listing; the folder must be empty,
    // so the failed write left no file behind.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(everything(dir).isEmpty());
}

TEST(UniqueFile, NamesFromWordsInAnyScript)
{
    // Spaces and slashes run together into one hyphen, leading dots and parent-folder steps are
    // dropped, marks such as ? and ! and the emoji are left out, text left empty takes the
    // fallback name recording, and a long name is cut to 40 characters: the 52 letters keep a to z
    // and then a to n.
    const std::pair<const char *, const char *> cases[] = {
        {"chair", "chair.wav"},
        {"стул", "стул.wav"},
        {"椅子", "椅子.wav"},
        {"la silla / el sillón", "la-silla-el-sillón.wav"},
        {"../../etc/passwd", "etc-passwd.wav"},
        {".hidden", "hidden.wav"},
        {"  ?! ", "recording.wav"},
        {"", "recording.wav"},
        {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyzabcdefghijklmn.wav"},
        {"😀 smile", "smile.wav"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(FileNameFor(QString::fromUtf8(text), QStringLiteral(".wav"), QStringLiteral("recording")),
                  QString::fromUtf8(expected))
            << text;
}
