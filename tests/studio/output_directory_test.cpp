// vocarama-studio's command line and its output: a build killed at any
// moment leaves the previous installation as it was, a directory that holds
// anything but a build of the same project is never replaced, and a project
// with faults builds nothing.

#include "archive_contents.h"
#include "studio/installation_archive.h"
#include "studio/installation_builder.h"
#include "studio/output_directory.h"
#include "studio_fixture.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace studio_test;

namespace {

struct Outcome {
    int code = -1;
    QString out, err;
};

Outcome studio(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(VOCARAMA_STUDIO), args);
    EXPECT_TRUE(p.waitForFinished(240000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Every file below `dir` with the hash of its bytes.
QMap<QString, QByteArray> tree(const QString &dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        files.insert(QDir(dir).relativeFilePath(file), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
    }
    return files;
}

// What stands beside `dir` in its parent, other than `dir` itself.
QStringList besides(const QString &dir)
{
    QStringList names = QDir(QFileInfo(dir).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(QFileInfo(dir).fileName());
    return names;
}

} // namespace

class StudioOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        project = threeTopicProject(temp.filePath(QStringLiteral("project")), QStringLiteral("ru"));
        projectFile = saveProject(project);
        out = temp.filePath(QStringLiteral("out/installation"));
        QDir().mkpath(temp.filePath(QStringLiteral("out")));
    }

    QTemporaryDir temp;
    Project project;
    QString projectFile, out;
};

// Killed at every step of a build, and while it puts its directory in
// place: the previous installation is there, whole, each time; the next
// build tidies what the killed ones left and puts its own in place.
TEST_F(StudioOutput, AKilledBuildLeavesThePreviousInstallation)
{
    const Outcome first = studio({QStringLiteral("build"), QStringLiteral("--progress"), projectFile, out});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    const QMap<QString, QByteArray> before = tree(out);
    ASSERT_GT(before.size(), 15);
    ASSERT_TRUE(before.contains(QStringLiteral("SceneTi")));

    project.topics[1].markers[0].words["ru"] = QString::fromUtf8("дуб");
    saveProject(project);
    const int steps = first.out.count(QLatin1Char('\n')) - 1;
    ASSERT_GE(steps, 10);
    for (int killAt = 1; killAt <= steps + 2; killAt += 2) {
        SCOPED_TRACE(killAt);
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(QStringLiteral(VOCARAMA_STUDIO), {QStringLiteral("build"), QStringLiteral("--progress"), projectFile, out});
        ASSERT_TRUE(p.waitForStarted());
        // Kill once the step has been announced (beyond the last step: as
        // soon as the summary is due, or at the end).
        QByteArray seen;
        QElapsedTimer clock;
        clock.start();
        while (p.state() == QProcess::Running && seen.count('\n') < killAt && clock.elapsed() < 120000) {
            p.waitForReadyRead(50);
            seen += p.readAllStandardOutput();
        }
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished(10000);
        const QMap<QString, QByteArray> now = tree(out);
        if (now != before) {
            // Only a build that had finished may have replaced it, whole.
            EXPECT_TRUE(seen.contains("Built ")) << "the installation changed under a killed build";
            EXPECT_EQ(now.keys(), before.keys());
            break;
        }
    }
    const Outcome last = studio({QStringLiteral("build"), QStringLiteral("--quiet"), projectFile, out});
    ASSERT_EQ(last.code, 0) << last.err.toStdString();
    EXPECT_EQ(last.out, QString()) << "--quiet printed";
    // Into a pipe, a build tells its summary alone.
    const Outcome piped = studio({QStringLiteral("build"), projectFile, out});
    ASSERT_EQ(piped.code, 0) << piped.err.toStdString();
    EXPECT_TRUE(piped.out.startsWith(QStringLiteral("Built "))) << piped.out.toStdString();
    EXPECT_EQ(piped.out.count(QLatin1Char('\n')), 1) << piped.out.toStdString();
    EXPECT_NE(tree(out), before);
    EXPECT_EQ(tree(out).keys(), before.keys());
    EXPECT_EQ(besides(out), QStringList()) << "left behind: " << besides(out).join(' ').toStdString();
}

// A directory that is not a build of this project is left as it is.
TEST_F(StudioOutput, OnlyABuildOfTheSameProjectIsReplaced)
{
    QDir().mkpath(out);
    QFile mine(out + QStringLiteral("/thesis.txt"));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    Outcome r = studio({QStringLiteral("build"), projectFile, out});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("holds something other than a build of vocarama-studio"))) << r.err.toStdString();
    EXPECT_EQ(tree(out).keys(), QStringList{QStringLiteral("thesis.txt")});

    QFile::remove(out + QStringLiteral("/thesis.txt"));
    r = studio({QStringLiteral("build"), QStringLiteral("--quiet"), projectFile, out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(OutputDirectory::builtFrom(out), project.id);
    const QMap<QString, QByteArray> built = tree(out);

    Project other = project;
    other.id = QStringLiteral("another-project");
    const QString otherFile = temp.filePath(QStringLiteral("project/other.json"));
    QFile f(otherFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ProjectJson(other));
    f.close();
    r = studio({QStringLiteral("build"), otherFile, out});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("holds the build of another project"))) << r.err.toStdString();
    EXPECT_EQ(tree(out), built);
}

// A project with faults: check and build tell each, and nothing is made.
TEST_F(StudioOutput, AProjectWithFaultsBuildsNothing)
{
    project.topics[0].markers[1].sound = SoundSource::fromFile(QStringLiteral("sounds/gone.wav"));
    project.topics[2].markers[0].words["ru"] = QString::fromUtf8("доска\u00b2");
    saveProject(project);
    const QStringList faults = {
        QStringLiteral("project.json: topic \"Kitchen\", marker 2: the recording \"sounds/gone.wav\" is missing"),
        QString::fromUtf8("project.json: topic \"Classroom\", marker 1: the Russian word \"доска²\" holds the character ² "
                          "(U+00B2), which this edition cannot show")};
    const Outcome checked = studio({QStringLiteral("check"), projectFile});
    EXPECT_EQ(checked.code, 1);
    EXPECT_EQ(checked.err.trimmed().split(QLatin1Char('\n')), faults);
    const Outcome built = studio({QStringLiteral("build"), projectFile, out});
    EXPECT_EQ(built.code, 1);
    EXPECT_TRUE(built.err.startsWith(faults.join(QLatin1Char('\n')))) << built.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_EQ(besides(out), QStringList());
}

// A new project checks clean and builds.
TEST_F(StudioOutput, ANewProjectChecksAndBuilds)
{
    const QString dir = temp.filePath(QStringLiteral("new"));
    Outcome r = studio({QStringLiteral("new"), QStringLiteral("--language"), QStringLiteral("ko"), dir});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = studio({QStringLiteral("check"), dir + QStringLiteral("/project.json")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    r = studio({QStringLiteral("new"), QStringLiteral("--language"), QStringLiteral("ko"), dir});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("exists already"))) << r.err.toStdString();
    r = studio({QStringLiteral("new"), QStringLiteral("--language"), QStringLiteral("tlh"), temp.filePath(QStringLiteral("k"))});
    EXPECT_EQ(r.code, 1);
}

// Named as an archive, the build packs the installation: one folder named
// as the archive, holding every file of a build into a folder but the
// build's marker. Built again, it replaces its own archive; it replaces no
// other file of that name.
TEST_F(StudioOutput, AnArchivesNameBuildsTheArchive)
{
    Outcome r = studio({QStringLiteral("build"), QStringLiteral("--quiet"), projectFile, out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QMap<QString, QByteArray> built = tree(out);
    ASSERT_EQ(built.remove(QString::fromLatin1(OutputDirectory::kMarkerFile)), 1);
    QDir(out).removeRecursively();
    const QStringList names{QStringLiteral("kitchen-words.tar.gz"), QStringLiteral("Küchenwörter.zip"),
                            QStringLiteral("kitchen-words.tar.gz")};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString archive = temp.filePath(QStringLiteral("out/") + name);
        // The zip's build is watched: a line per step, then the packing.
        const bool zip = name.endsWith(QLatin1String(".zip"));
        r = studio({QStringLiteral("build"), zip ? QStringLiteral("--progress") : QStringLiteral("--quiet"), projectFile, archive});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.contains(QStringLiteral("\nPacking Küchenwörter.zip\nBuilt ")), zip) << r.out.toStdString();
        const QString folder = ArchiveFolderName(archive);
        QMap<QString, QByteArray> packed;
        const QMap<QString, ArchivedEntry> entries = ArchiveContents(archive);
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            EXPECT_TRUE(it.key() == folder || it.key().startsWith(folder + QLatin1Char('/'))) << it.key().toStdString();
            if (!it->folder)
                packed.insert(it.key().mid(folder.size() + 1), QCryptographicHash::hash(it->bytes, QCryptographicHash::Sha1));
        }
        EXPECT_EQ(packed, built);
    }
    QStringList left = QDir(temp.filePath(QStringLiteral("out"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral("Küchenwörter.zip"), QStringLiteral("kitchen-words.tar.gz")}));

    const QString notes = temp.filePath(QStringLiteral("out/notes.zip"));
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a person's own notes");
    }
    r = studio({QStringLiteral("build"), QStringLiteral("--quiet"), projectFile, notes});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.trimmed(), notes + QStringLiteral(": holds something other than an installation's archive, which a "
                                                      "build does not replace; choose another name"));
    QFile f(notes);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "a person's own notes");
}

// A wrong command line says what was expected, shows the usage, exits with
// 2 and builds nothing.
TEST_F(StudioOutput, AWrongCommandLineShowsTheUsage)
{
    const QString build = QStringLiteral("build");
    const struct {
        QStringList args;
        const char *problem;
    } cases[] = {
        {{build, projectFile}, "build takes the project file and the installation directory"},
        {{build, projectFile, QString()}, "build takes the project file and the installation directory"},
        {{build, QString(), out}, "build takes the project file and the installation directory"},
        {{build, QStringLiteral("--quantizer"), QStringLiteral("best"), projectFile, out}, "--quantizer is imagequant or own"},
        {{QStringLiteral("check")}, "check takes the project file"},
        {{QStringLiteral("new"), temp.filePath(QStringLiteral("new"))}, "new takes --language CODE and a directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Outcome r = studio(c.args);
        EXPECT_EQ(r.code, 2);
        const QStringList lines = r.err.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.value(0), QStringLiteral("vocarama-studio: ") + QString::fromUtf8(c.problem));
        EXPECT_TRUE(lines.value(1).startsWith(QStringLiteral("usage: vocarama-studio"))) << r.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("new"))));
}

// A build asked to stop stops between two steps, says it was cancelled, and
// the installation built before stays as it was.
TEST(OutputDirectory, ACancelledBuildLeavesThePreviousInstallation)
{
    QTemporaryDir temp;
    const Project project = threeTopicProject(temp.filePath(QStringLiteral("project")), QStringLiteral("es"));
    QDir().mkpath(temp.filePath(QStringLiteral("out")));
    const QString target = temp.filePath(QStringLiteral("out/installation"));
    auto build = [&](std::function<bool()> cancelled, int *steps) {
        OutputDirectory output(target, project.id);
        BuildOptions options;
        options.workDir = output.workDir() + QStringLiteral("/.fonts-work");
        options.quantize = OwnQuantizer(false);
        options.jobs = 1;
        options.cancelled = std::move(cancelled);
        options.progress = [steps](const QString &) { ++*steps; };
        BuildInstallation(project, options, output.workDir());
        output.commit();
    };
    int steps = 0;
    build({}, &steps);
    const QMap<QString, QByteArray> built = tree(target);
    ASSERT_FALSE(built.isEmpty());
    ASSERT_GT(steps, 4);

    int seen = 0;
    EXPECT_THROW(build([&] { return seen >= 3; }, &seen), BuildCancelled);
    EXPECT_EQ(seen, 3) << "the build went on after it was asked to stop";
    EXPECT_EQ(tree(target), built);
    EXPECT_TRUE(besides(target).isEmpty()) << besides(target).join(QLatin1Char(' ')).toStdString();
}
