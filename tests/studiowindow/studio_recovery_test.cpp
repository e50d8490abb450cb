// The autosave kept across a kill: the studio is killed with SIGKILL while
// it edits and autosaves, and the next start offers what was autosaved. The
// project file is never touched without a save, and the autosave is whole
// whenever the kill comes.
//
// The studio that is killed is this test program run again, with the child
// test below (disabled, so that only a parent runs it), driving the window
// as the other tests do.

#include "studio_window_support.h"

#include "authoring/project_file.h"
#include "studiowindow/scene_preview.h"
#include "studiowindow/word_table.h"
#include "studiowindow/word_table_model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>

#include <csignal>
#include <cstdio>

using namespace studio_test;
using namespace studio_window_test;

namespace {

const char *const kProjectVariable = "VOCARAMA_STUDIO_KILL_PROJECT";
const char *const kMarkWord = "edited before the kill";

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The child: opens the project, makes edits until its autosave holds them,
// says so, and goes on editing (and autosaving) until it is killed.
TEST(StudioRecoveryChild, DISABLED_EditsUntilKilled)
{
    const QString file = qEnvironmentVariable(kProjectVariable);
    ASSERT_FALSE(file.isEmpty());
    const QString dir = QFileInfo(file).absolutePath() + QStringLiteral("/..");
    StudioWindow window(testPaths(dir));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(window.openProject(file));
    window.document().setAutosaveDelay(1);
    auto *preview = window.findChild<ScenePreview *>();
    auto *words = qobject_cast<WordTableModel *>(window.findChild<WordTable *>()->model());
    words->setData(words->index(0, words->columnOf(QStringLiteral("en"))), QString::fromLatin1(kMarkWord), Qt::EditRole);
    QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(400, 120));
    const QString autosave = StudioDocument::autosavePath(file);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fileBytes(autosave) == ProjectJson(window.document().project()); }, 10000));
    std::printf("AUTOSAVED\n");
    std::fflush(stdout);
    // Edits and their autosaves, one after the other, until the kill.
    preview->setFocus();
    for (int i = 0;; ++i) {
        QTest::keyClick(preview, i % 40 < 20 ? Qt::Key_Right : Qt::Key_Left);
        QTest::qWait(2);
    }
}

// Killed at any moment after its first autosave, the studio leaves the
// project file as it was saved and an autosave that reads whole; the next
// start offers it, and recovers the edits as one step on the saved project.
TEST(StudioRecovery, AKilledStudioOffersItsAutosaveOnTheNextStart)
{
    QTemporaryDir temp;
    keepSettingsIn(temp.path());
    const Project project = threeTopicProject(temp.filePath(QStringLiteral("project")), QStringLiteral("es"));
    const QString file = saveProject(project);
    const QByteArray saved = fileBytes(file);
    const QString autosave = StudioDocument::autosavePath(file);

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QFile::remove(autosave);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kProjectVariable), file);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=StudioRecoveryChild.DISABLED_EditsUntilKilled"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        QByteArray said;
        while (!said.contains("AUTOSAVED") && child.state() == QProcess::Running && clock.elapsed() < 60000) {
            child.waitForReadyRead(200);
            said += child.readAllStandardOutput();
        }
        ASSERT_TRUE(said.contains("AUTOSAVED")) << said.toStdString() << child.readAllStandardError().toStdString();
        // Mid-edit: some milliseconds into the stream of edits and autosaves.
        QTest::qWait(int(QRandomGenerator::global()->bounded(20, 400)));
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(10000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

        EXPECT_EQ(fileBytes(file), saved) << "the project file changed without a save";
        ASSERT_TRUE(StudioDocument::hasAutosave(file));
        Project kept;
        ASSERT_NO_THROW(kept = ParseProject(fileBytes(autosave), QStringLiteral("project.json"), project.baseDir))
            << "the autosave was torn by the kill";
        EXPECT_EQ(kept.topics[0].markers.size(), 4);
    }

    // The next start offers the autosave and recovers it.
    StudioWindow next(testPaths(temp.path()));
    next.show();
    QString asked;
    answerNextDialog([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        ASSERT_TRUE(box);
        asked = box->text();
        for (QAbstractButton *b : box->buttons())
            if (b->text() == QStringLiteral("&Recover"))
                b->click();
    });
    next.start(file);
    EXPECT_TRUE(asked.contains(QStringLiteral("stopped before the edits to"))) << asked.toStdString();
    // What a kill left unfinished beside the project is gone.
    EXPECT_EQ(QDir(project.baseDir).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QFileInfo(autosave).fileName(), QStringLiteral("project.json")}));
    const Project &recovered = next.document().project();
    EXPECT_EQ(recovered.topics[0].markers[0].word(QStringLiteral("en")), QString::fromLatin1(kMarkWord));
    EXPECT_EQ(recovered.topics[0].markers.size(), 4);
    EXPECT_TRUE(next.document().isDirty());
    EXPECT_TRUE(next.isWindowModified());
    next.document().undoStack()->undo();
    EXPECT_EQ(ProjectJson(next.document().project()), ProjectJson(ParseProject(saved, QStringLiteral("project.json"), project.baseDir)));
    next.document().close();
}

// Declined, the autosave goes and the saved project opens.
TEST(StudioRecovery, ADeclinedRecoveryOpensTheSavedProject)
{
    QTemporaryDir temp;
    keepSettingsIn(temp.path());
    const Project project = threeTopicProject(temp.filePath(QStringLiteral("project")), QStringLiteral("es"));
    const QString file = saveProject(project);
    Project edited = project;
    edited.topics[0].markers[0].words[QStringLiteral("en")] = QStringLiteral("stool");
    QFile out(StudioDocument::autosavePath(file));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(ProjectJson(edited));
    out.close();

    StudioWindow next(testPaths(temp.path()));
    answerNextDialog([](QWidget *dialog) {
        for (QAbstractButton *b : static_cast<QMessageBox *>(dialog)->buttons())
            if (b->text() == QStringLiteral("&Discard"))
                b->click();
    });
    ASSERT_TRUE(next.openProject(file));
    EXPECT_FALSE(StudioDocument::hasAutosave(file));
    EXPECT_FALSE(next.document().isDirty());
    EXPECT_EQ(next.document().project().topics[0].markers[0].word(QStringLiteral("en")), QStringLiteral("chair"));
}
