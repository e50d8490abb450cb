// The studio's document: every edit undone and redone exactly, steps of a
// keyboard move merged, the dirty state, saving, the autosave and its
// recovery, and the files copied into the project's folder.

#include "authoring/edition_plan.h"
#include "authoring/project_file.h"
#include "studiodocument/atomic_file.h"
#include "studiodocument/edition_choices.h"
#include "studiodocument/studio_document.h"
#include "studiodocument/topic_problems.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {

EditionChoice russian()
{
    EditionChoice e;
    e.learn = QStringLiteral("ru");
    e.from = {QStringLiteral("en")};
    e.interface = {QStringLiteral("en")};
    e.title = QStringLiteral("Russian at home");
    return e;
}

// English learned with Spanish, French and German translations: the main
// window's buttons are named in English, Spanish and French.
EditionChoice englishForThree()
{
    EditionChoice e;
    e.learn = QStringLiteral("en");
    e.from = {QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("de")};
    e.interface = {QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr")};
    return e;
}

using Names = QMap<QString, QString>;

// The problems of the topic's names the window shows beside it.
QStringList nameProblems(const Project &project, int topic)
{
    return ProblemsOfTopic(project, topic, {}).topic.filter(QStringLiteral("name"));
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class Document : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        doc.create(temp.filePath(QStringLiteral("home")), russian());
        // Two topics of three markers, saved: the state every edit starts from.
        for (const char *name : {"Kitchen", "Garden"}) {
            const int t = doc.addTopic(QString::fromLatin1(name));
            doc.setCrop(t, QRectF(0, 0, 1236, 630));
            for (int k = 0; k < 3; ++k) {
                const int m = doc.addMarker(t, QPointF(100 + 200 * k, 300));
                doc.setWord(t, m, QStringLiteral("en"), QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(k + 1));
                doc.setWord(t, m, QStringLiteral("ru"), QString::fromUtf8("слово %1").arg(k + 1));
            }
        }
        doc.save();
    }

    QTemporaryDir temp;
    StudioDocument doc;
};

} // namespace

// Each edit changes what it names and nothing else; Undo gives back the
// project byte for byte, Redo the edited one.
TEST_F(Document, EveryEditIsUndoneAndRedoneExactly)
{
    struct Case {
        const char *name;
        std::function<void(StudioDocument &)> edit;
        std::function<void(const Project &)> expect;
    };
    const Case cases[] = {
        {"add a marker", [](StudioDocument &d) { d.addMarker(0, QPointF(50, 60)); },
         [](const Project &p) {
             ASSERT_EQ(p.topics[0].markers.size(), 4);
             EXPECT_EQ(p.topics[0].markers[3].point, QPointF(50, 60));
             EXPECT_EQ(p.topics[0].markers[3].sound, SoundSource::synthesize());
         }},
        {"move a marker", [](StudioDocument &d) { d.moveMarker(0, 1, QPointF(77.5, 88.25)); },
         [](const Project &p) { EXPECT_EQ(p.topics[0].markers[1].point, QPointF(77.5, 88.25)); }},
        {"remove a marker", [](StudioDocument &d) { d.removeMarker(0, 0); },
         [](const Project &p) {
             ASSERT_EQ(p.topics[0].markers.size(), 2);
             EXPECT_EQ(p.topics[0].markers[0].word("en"), QStringLiteral("Kitchen 2"));
         }},
        {"renumber a marker", [](StudioDocument &d) { d.renumberMarker(0, 2, 0); },
         [](const Project &p) {
             EXPECT_EQ(p.topics[0].markers[0].word("en"), QStringLiteral("Kitchen 3"));
             EXPECT_EQ(p.topics[0].markers[1].word("en"), QStringLiteral("Kitchen 1"));
             EXPECT_EQ(p.topics[0].markers[2].word("en"), QStringLiteral("Kitchen 2"));
         }},
        {"type a word", [](StudioDocument &d) { d.setWord(1, 2, QStringLiteral("ru"), QString::fromUtf8("стул")); },
         [](const Project &p) { EXPECT_EQ(p.topics[1].markers[2].word("ru"), QString::fromUtf8("стул")); }},
        {"clear a word", [](StudioDocument &d) { d.setWord(1, 0, QStringLiteral("ru"), QString()); },
         [](const Project &p) { EXPECT_FALSE(p.topics[1].markers[0].words.contains("ru")); }},
        {"crop", [](StudioDocument &d) { d.setCrop(1, QRectF(10, 20, 618, 315)); },
         [](const Project &p) { EXPECT_EQ(p.topics[1].crop, QRectF(10, 20, 618, 315)); }},
        {"a photo", [](StudioDocument &d) { d.setPhoto(0, QStringLiteral("photos/k.jpg"), QRectF(0, 0, 309, 157.5)); },
         [](const Project &p) {
             EXPECT_EQ(p.topics[0].photo, QStringLiteral("photos/k.jpg"));
             EXPECT_EQ(p.topics[0].crop, QRectF(0, 0, 309, 157.5));
         }},
        {"a symbol", [](StudioDocument &d) { d.setSymbol(1, QStringLiteral("symbols/garden.png")); },
         [](const Project &p) {
             EXPECT_EQ(p.topics[1].symbol, QStringLiteral("symbols/garden.png"));
             EXPECT_EQ(p.topics[0].symbol, QString());
         }},
        {"a recording",
         [](StudioDocument &d) { d.setSound(0, 1, SoundSource::fromFile(QStringLiteral("recordings/a.wav"))); },
         [](const Project &p) { EXPECT_EQ(p.topics[0].markers[1].sound.file, QStringLiteral("recordings/a.wav")); }},
        {"add a topic", [](StudioDocument &d) { EXPECT_EQ(d.addTopic(QStringLiteral("Classroom")), 2); },
         [](const Project &p) {
             ASSERT_EQ(p.topics.size(), 3);
             EXPECT_EQ(p.topics[2].caption(), QStringLiteral("Classroom"));
         }},
        {"rename a topic", [](StudioDocument &d) { d.renameTopic(1, QStringLiteral("Yard")); },
         [](const Project &p) { EXPECT_EQ(p.topics[1].caption(), QStringLiteral("Yard")); }},
        {"reorder the topics", [](StudioDocument &d) { d.moveTopic(1, 0); },
         [](const Project &p) {
             EXPECT_EQ(p.topics[0].caption(), QStringLiteral("Garden"));
             EXPECT_EQ(p.topics[1].caption(), QStringLiteral("Kitchen"));
         }},
        {"remove a topic", [](StudioDocument &d) { d.removeTopic(0); },
         [](const Project &p) {
             ASSERT_EQ(p.topics.size(), 1);
             EXPECT_EQ(p.topics[0].caption(), QStringLiteral("Garden"));
         }},
        {"the title", [](StudioDocument &d) { d.setTitle(QStringLiteral("Words at home")); },
         [](const Project &p) { EXPECT_EQ(p.edition.title, QStringLiteral("Words at home")); }},
    };
    const QByteArray saved = ProjectJson(doc.project());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.edit(doc);
        ASSERT_TRUE(doc.isDirty());
        c.expect(doc.project());
        const QByteArray edited = ProjectJson(doc.project());
        ASSERT_NE(edited, saved);
        doc.undoStack()->undo();
        EXPECT_EQ(ProjectJson(doc.project()), saved);
        EXPECT_FALSE(doc.isDirty());
        doc.undoStack()->redo();
        EXPECT_EQ(ProjectJson(doc.project()), edited);
        doc.undoStack()->undo();
    }
    // Every edit was one step: after each was undone, nothing is left to undo.
    EXPECT_EQ(doc.undoStack()->index(), doc.undoStack()->cleanIndex());
}

// Edits that would change nothing, or name what is not there, leave no step.
TEST_F(Document, EditsOfNothingLeaveNoStep)
{
    const int steps = doc.undoStack()->count();
    doc.moveMarker(0, 7, QPointF(1, 1));
    doc.removeMarker(5, 0);
    doc.renumberMarker(0, 1, 1);
    doc.renameTopic(0, QStringLiteral("  "));
    doc.renameTopic(0, QStringLiteral("Kitchen"));
    doc.setWord(0, 0, QStringLiteral("en"), QStringLiteral("Kitchen 1"));
    doc.setCrop(0, QRectF(0, 0, 1236, 630));
    doc.setSymbol(0, QString());
    doc.setSymbol(2, QStringLiteral("symbols/nowhere.png"));
    EXPECT_EQ(doc.addMarker(-1, QPointF()), -1);
    EXPECT_EQ(doc.undoStack()->count(), steps);
    EXPECT_FALSE(doc.isDirty());
}

// Going back to the photo's symbol is an edit of its own: Undo brings the
// chosen picture back, and the saved file names it again.
TEST_F(Document, BackToThePhotosSymbolIsUndone)
{
    doc.setSymbol(0, QStringLiteral("symbols/kitchen.png"));
    doc.save();
    QSignalSpy changed(&doc, &StudioDocument::changed);
    doc.setSymbol(0, QString());
    EXPECT_EQ(doc.project().topics[0].symbol, QString());
    EXPECT_EQ(doc.undoStack()->undoText(), QStringLiteral("Symbol from the photo"));
    doc.undoStack()->undo();
    EXPECT_EQ(doc.project().topics[0].symbol, QStringLiteral("symbols/kitchen.png"));
    EXPECT_FALSE(doc.isDirty());
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[1][0].toInt(), 0);
    EXPECT_EQ(ParseProject(fileBytes(doc.filePath()), QStringLiteral("project.json"), doc.folder()).topics[0].symbol,
              QStringLiteral("symbols/kitchen.png"));
}

// The topic list holds what the main window shows: twenty buttons.
TEST_F(Document, TwentyTopicsAtMost)
{
    for (int t = 2; t < Project::kMaxTopics; ++t)
        ASSERT_EQ(doc.addTopic(QStringLiteral("Topic %1").arg(t + 1)), t);
    EXPECT_EQ(doc.addTopic(QStringLiteral("One too many")), -1);
    EXPECT_EQ(doc.project().topics.size(), Project::kMaxTopics);
}

// In an edition with several interface languages a topic is added and
// renamed with its name in each, as one step; a rename changes the names it
// gives and keeps the others; the problems of missing names come and go
// with the names.
TEST(DocumentTopicNames, EveryInterfaceLanguagesNameIsOneStep)
{
    QTemporaryDir temp;
    StudioDocument doc;
    doc.create(temp.filePath(QStringLiteral("english")), englishForThree());
    const QStringList missing = {QStringLiteral("expected the name in the interface language \"es\""),
                                 QStringLiteral("expected the name in the interface language \"fr\"")};

    // English alone, as a photo imported without a topic adds one.
    ASSERT_EQ(doc.addTopic(QStringLiteral("Garden")), 0);
    EXPECT_EQ(nameProblems(doc.project(), 0), missing);

    ASSERT_EQ(doc.addTopic(Names{{"en", "Kitchen"}, {"es", " Cocina "}, {"fr", "Cuisine"}}), 1);
    EXPECT_EQ(doc.project().topics[1].name, (Names{{"en", "Kitchen"}, {"es", "Cocina"}, {"fr", "Cuisine"}}));
    EXPECT_EQ(doc.undoStack()->undoText(), QStringLiteral("Add topic \"Kitchen\""));
    EXPECT_EQ(nameProblems(doc.project(), 1), QStringList());
    doc.undoStack()->undo();
    ASSERT_EQ(doc.project().topics.size(), 1);
    doc.undoStack()->redo();
    ASSERT_EQ(doc.project().topics.size(), 2);
    EXPECT_EQ(doc.project().topics[1].name, (Names{{"en", "Kitchen"}, {"es", "Cocina"}, {"fr", "Cuisine"}}));

    // The missing names given: the problems go; undone, they come back.
    const int steps = doc.undoStack()->index();
    doc.renameTopic(0, Names{{"en", "Garden"}, {"es", "Jardín"}, {"fr", "Jardin"}});
    EXPECT_EQ(doc.undoStack()->index(), steps + 1);
    EXPECT_EQ(nameProblems(doc.project(), 0), QStringList());
    doc.undoStack()->undo();
    EXPECT_EQ(doc.project().topics[0].name, (Names{{"en", "Garden"}}));
    EXPECT_EQ(nameProblems(doc.project(), 0), missing);
    doc.undoStack()->redo();
    EXPECT_EQ(doc.project().topics[0].name, (Names{{"en", "Garden"}, {"es", "Jardín"}, {"fr", "Jardin"}}));

    // One name changed; a blank one keeps the name there was.
    doc.renameTopic(1, Names{{"es", "La cocina"}, {"fr", "  "}});
    EXPECT_EQ(doc.project().topics[1].name, (Names{{"en", "Kitchen"}, {"es", "La cocina"}, {"fr", "Cuisine"}}));
    doc.undoStack()->undo();
    EXPECT_EQ(doc.project().topics[1].name, (Names{{"en", "Kitchen"}, {"es", "Cocina"}, {"fr", "Cuisine"}}));

    // Nothing to change, or no English name for the list: no step.
    const int before = doc.undoStack()->index();
    doc.renameTopic(1, Names{{"en", "Kitchen"}, {"es", "Cocina"}});
    doc.renameTopic(1, Names{{"fr", ""}});
    EXPECT_EQ(doc.addTopic(Names{{"es", "Aula"}, {"fr", "Classe"}}), -1);
    EXPECT_EQ(doc.addTopic(Names{{"en", " "}, {"es", "Aula"}}), -1);
    EXPECT_EQ(doc.undoStack()->index(), before);
    EXPECT_TRUE(doc.undoStack()->canRedo()) << "an edit of nothing dropped the step to redo";
}

// A marker moved key by key is one step to undo, as is a crop nudged; a
// move of another marker, or a save between, starts a new step.
TEST_F(Document, KeyboardStepsMergeIntoOneEdit)
{
    const QPointF start = doc.project().topics[0].markers[0].point;
    for (int i = 1; i <= 5; ++i)
        doc.moveMarker(0, 0, start + QPointF(i, 0), true);
    EXPECT_EQ(doc.undoStack()->index() - doc.undoStack()->cleanIndex(), 1);
    doc.moveMarker(0, 1, QPointF(5, 5), true);
    EXPECT_EQ(doc.undoStack()->index() - doc.undoStack()->cleanIndex(), 2);
    doc.undoStack()->undo();
    doc.undoStack()->undo();
    EXPECT_EQ(doc.project().topics[0].markers[0].point, start);

    doc.setCrop(1, QRectF(1, 0, 1236, 630), true);
    doc.save();
    doc.setCrop(1, QRectF(2, 0, 1236, 630), true);
    doc.setCrop(1, QRectF(3, 0, 1236, 630), true);
    doc.undoStack()->undo();
    EXPECT_EQ(doc.project().topics[1].crop, QRectF(1, 0, 1236, 630));
    EXPECT_FALSE(doc.isDirty());
}

// Saving writes what the document holds, and the file reads back as the
// same project; the dirty state follows edits, saves and undoing.
TEST_F(Document, SavingWritesTheProjectAndCleansIt)
{
    QSignalSpy dirty(&doc, &StudioDocument::dirtyChanged);
    doc.setWord(0, 0, QStringLiteral("ru"), QString::fromUtf8("плита"));
    ASSERT_EQ(dirty.size(), 1);
    EXPECT_TRUE(dirty.last().at(0).toBool());
    doc.save();
    EXPECT_FALSE(doc.isDirty());
    EXPECT_EQ(fileBytes(doc.filePath()), ProjectJson(doc.project()));
    EXPECT_EQ(ProjectJson(LoadProject(doc.filePath())), ProjectJson(doc.project()));
    // Undoing past the save makes it differ from the file again.
    doc.undoStack()->undo();
    EXPECT_TRUE(doc.isDirty());
    // No file is left beside it.
    EXPECT_EQ(QDir(doc.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("project.json")});
}

// A new project goes into an empty folder; a folder that holds a project
// is not overwritten.
TEST_F(Document, ANewProjectNeverReplacesAnother)
{
    const QByteArray before = fileBytes(doc.filePath());
    StudioDocument other;
    try {
        other.create(doc.folder(), russian());
        FAIL() << "a second project was made over the first";
    } catch (const DocumentError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), doc.filePath() + QStringLiteral(": a project is there already; open it instead"));
    }
    EXPECT_FALSE(other.isOpen());
    EXPECT_EQ(fileBytes(doc.filePath()), before);
}

// The autosave keeps the unsaved edits beside the file, written once the
// edits pause; a save, or undoing back to what was saved, removes it.
TEST_F(Document, TheAutosaveKeepsTheUnsavedEdits)
{
    doc.setAutosaveDelay(20);
    const QString autosave = StudioDocument::autosavePath(doc.filePath());
    EXPECT_EQ(QFileInfo(autosave).dir(), QFileInfo(doc.filePath()).dir());
    const QByteArray saved = fileBytes(doc.filePath());
    doc.setWord(1, 1, QStringLiteral("en"), QStringLiteral("bench"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(autosave); }, 2000));
    EXPECT_EQ(fileBytes(autosave), ProjectJson(doc.project()));
    EXPECT_EQ(fileBytes(doc.filePath()), saved); // the file itself waits for a save

    doc.undoStack()->undo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(autosave); }, 2000));

    doc.setWord(1, 1, QStringLiteral("en"), QStringLiteral("swing"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(autosave); }, 2000));
    doc.save();
    EXPECT_FALSE(QFileInfo::exists(autosave));
}

// The next start opens the file with what the autosave kept, as one step:
// the project is unsaved, and Undo gives back what the file holds.
TEST_F(Document, RecoveryOpensTheAutosavedEditsAsOneStep)
{
    doc.setWord(0, 2, QStringLiteral("ru"), QString::fromUtf8("чайник"));
    doc.addMarker(1, QPointF(900, 500));
    doc.autosaveNow();
    const QByteArray edited = ProjectJson(doc.project());
    const QByteArray saved = fileBytes(doc.filePath());
    const QString path = doc.filePath();

    StudioDocument next;
    ASSERT_TRUE(StudioDocument::hasAutosave(path));
    next.openRecovered(path);
    EXPECT_EQ(ProjectJson(next.project()), edited);
    EXPECT_TRUE(next.isDirty());
    next.undoStack()->undo();
    EXPECT_EQ(ProjectJson(next.project()), saved);
    next.undoStack()->redo();
    next.save();
    EXPECT_EQ(fileBytes(path), edited);
    EXPECT_FALSE(StudioDocument::hasAutosave(path));
}

// A declined recovery drops the autosave; the file opens as it was saved.
TEST_F(Document, ADeclinedRecoveryDropsTheAutosave)
{
    doc.setWord(0, 2, QStringLiteral("ru"), QString::fromUtf8("чайник"));
    doc.autosaveNow();
    const QString path = doc.filePath();
    StudioDocument::discardAutosave(path);
    StudioDocument next;
    next.open(path);
    EXPECT_FALSE(StudioDocument::hasAutosave(path));
    EXPECT_FALSE(next.isDirty());
    EXPECT_EQ(next.project().topics[0].markers[2].word("ru"), QString::fromUtf8("слово 3"));
}

// Opening what is no project says which file and what was expected, and
// leaves the document as it was.
TEST_F(Document, OpeningWhatIsNoProjectSaysWhy)
{
    struct Case {
        const char *name;
        QByteArray bytes; // empty: a folder of that name
        const char *message;
    };
    const Case cases[] = {
        {"broken.json", "{\n  \"format\": \"vocarama-project\",\n  \"version\": 1,\n  oops\n}\n",
         "broken.json, line 4: "},
        {"other.json", "{\"format\": \"something else\"}", "other.json: expected \"format\": \"vocarama-project\""},
        {"folder.json", QByteArray(), "folder.json: expected a project file, found a folder or a device"},
    };
    const QByteArray before = ProjectJson(doc.project());
    for (const Case &c : cases) {
        const QString path = temp.filePath(QString::fromLatin1(c.name));
        if (c.bytes.isEmpty())
            QDir().mkpath(path);
        else
            writeBytes(path, c.bytes);
        try {
            doc.open(path);
            ADD_FAILURE() << c.name << " opened";
        } catch (const std::exception &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromLatin1(c.message))) << e.what();
        }
        EXPECT_EQ(ProjectJson(doc.project()), before) << c.name;
    }
}

// Photos and recordings are copied into the project's folder under free
// names; a file already there is taken where it is; a pipe is refused
// rather than waited on.
TEST_F(Document, ImportedFilesAreCopiedIntoTheProject)
{
    const QString outside = temp.filePath(QStringLiteral("camera/IMG_1.jpg"));
    writeBytes(outside, "first photo");
    EXPECT_EQ(doc.importFile(outside, QStringLiteral("photos")), QStringLiteral("photos/IMG_1.jpg"));
    writeBytes(outside, "second photo, same name");
    EXPECT_EQ(doc.importFile(outside, QStringLiteral("photos")), QStringLiteral("photos/IMG_1-2.jpg"));
    EXPECT_EQ(fileBytes(doc.project().path(QStringLiteral("photos/IMG_1.jpg"))), QByteArray("first photo"));
    EXPECT_EQ(fileBytes(doc.project().path(QStringLiteral("photos/IMG_1-2.jpg"))), QByteArray("second photo, same name"));
    EXPECT_EQ(doc.importFile(doc.project().path(QStringLiteral("photos/IMG_1.jpg")), QStringLiteral("photos")),
              QStringLiteral("photos/IMG_1.jpg"));

    const QString pipe = temp.filePath(QStringLiteral("pipe.wav"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    try {
        doc.importFile(pipe, QStringLiteral("recordings"));
        FAIL() << "a pipe was copied";
    } catch (const DocumentError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), pipe + QStringLiteral(": expected a regular file"));
    }
    EXPECT_FALSE(QFileInfo::exists(doc.project().path(QStringLiteral("recordings/pipe.wav"))));
}

// A file written atomically leaves nothing beside it and replaces what was
// there whole.
TEST(AtomicFile, ReplacesTheFileWholeAndLeavesNothingBeside)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("a.json"));
    WriteFileAtomically(path, "old");
    WriteFileAtomically(path, QByteArray(100000, 'x'));
    EXPECT_EQ(fileBytes(path), QByteArray(100000, 'x'));
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.json")});
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_NE(status.st_mode & 0044, 0u) << "readable as files usually are";
    // A target that cannot be replaced is reported with its name, and the
    // temporary file goes.
    const QString folder = temp.filePath(QStringLiteral("sub"));
    QDir().mkpath(folder + QStringLiteral("/inner"));
    EXPECT_THROW(WriteFileAtomically(folder, "x"), FileError);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.json")});
}

// Every language pair the New Project dialog offers is an edition the build
// accepts, and between them they reach every kind of edition the program has:
// the English one with Spanish and French menus too.
TEST(LanguagePairs, EachIsAnEditionAndEveryKindIsOffered)
{
    QSet<int> modes;
    QSet<QString> labels;
    for (const LanguagePair &pair : LanguagePairs()) {
        SCOPED_TRACE(pair.label.toStdString());
        EXPECT_FALSE(labels.contains(pair.label)) << "two choices read alike";
        labels.insert(pair.label);
        try {
            const EditionPlan plan = EditionPlan::of(pair.edition);
            modes.insert(int(plan.mode));
            if (plan.mode == EditionPlan::Mode::EnglishMulti)
                EXPECT_EQ(plan.interface, (QStringList{"en", "es", "fr"}));
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    }
    for (EditionPlan::Mode mode : {EditionPlan::Mode::Foreign, EditionPlan::Mode::EnglishSingle,
                                   EditionPlan::Mode::EnglishMulti, EditionPlan::Mode::EnglishChiJap})
        EXPECT_TRUE(modes.contains(int(mode))) << "no choice makes edition mode " << int(mode);
}
