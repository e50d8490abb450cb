// The studio's window, driven as a person drives it: markers placed with a
// click, dragged, deleted and renumbered, crops dragged and nudged, each
// undone with Ctrl+Z and redone with Ctrl+Shift+Z; the problems the check
// finds shown on their row as a word is typed; what the build makes of what
// the preview shows; Try it; and closing with unsaved changes.

#include "archive_contents.h"
#include "studio_window_support.h"

#include "authoring/edition_plan.h"
#include "authoring/project_file.h"
#include "authoring/scene_geometry.h"
#include "context/app_context.h"
#include "context/config_reader.h"
#include "core/picture_stretch.h"
#include "core/text_input.h"
#include "scene/coords_reader.h"
#include "scene/marker_label.h"
#include "scene/marker_placement.h"
#include "scene/palette_picture.h"
#include "studiowindow/crop_view.h"
#include "studiowindow/scene_preview.h"
#include "studiowindow/topic_list.h"
#include "studiowindow/topic_name_dialog.h"
#include "studiowindow/word_table.h"
#include "studiowindow/word_table_model.h"

#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDirIterator>
#include <QDropEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>

#include <cmath>

using namespace studio_test;
using namespace studio_window_test;

namespace {

// A fixture that gives each test a fresh temporary folder with the three-topic project saved in it
// and a shown, active studio window that has opened that project. The settings folder is the one
// thing shared by the whole suite. Tests reach the window's parts through the pointers SetUp
// finds, and read the project back through state() and topic().
class StudioWindowTest : public ::testing::Test {
protected:
    // This runs once, before any test constructs a StudioWindow, so the XDG variables that
    // keepSettingsIn sets are in place before the studio first reads its settings or cache.
    static void SetUpTestSuite()
    {
        settings = new QTemporaryDir;
        keepSettingsIn(settings->path());
    }
    // Deleting the QTemporaryDir removes its folder, so the settings the suite's windows wrote go
    // with it.
    static void TearDownTestSuite() { delete settings; }

    void SetUp() override
    {
        // A fatal failure in SetUp ends it here, and gtest then skips the test body, so no test
        // runs on paths under an unusable folder.
        ASSERT_TRUE(temp.isValid());
        // The cases below rely on this project's contents: topic 0 holds markers whose English
        // words are chair, table and cup in that order, marker 2's Spanish word is "la mesa", and
        // the topics' captions are Kitchen, Garden and Classroom.
        project = threeTopicProject(temp.filePath(QStringLiteral("project")), QStringLiteral("es"));
        file = saveProject(project);
        paths = testPaths(temp.path());
        // testPaths also writes the fake Try it script into the test's folder, so each test has
        // its own .args file to read.
        window = std::make_unique<StudioWindow>(paths);
        window->show();
        // The window must be exposed and then active before the project opens, because the
        // keyboard shortcuts that the tests send act only on the active window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(window->openProject(file));
        // findChild takes the first widget of each type; the window has one of each, and the
        // ASSERT below stops the test if any of them is missing.
        preview = window->findChild<ScenePreview *>();
        crop = window->findChild<CropView *>();
        table = window->findChild<WordTable *>();
        words = qobject_cast<WordTableModel *>(table->model());
        ASSERT_TRUE(preview && crop && table && words);
        // Until the crop view has read the photo its photoSize is empty and photoRect has nothing
        // to scale by, so the tests that turn view pixels into photo pixels would compute
        // nonsense.
        waitForPhoto();
    }
    // The document is closed before the window that shows it is destroyed; the fixture's temporary
    // folder is removed only after this, since temp is destroyed after TearDown returns.
    void TearDown() override
    {
        window->document().close();
        window.reset();
    }

    void waitForPhoto() const
    {
        // Polls for up to 30 s, running the event loop between polls so the photo can arrive; the
        // message is printed only on a timeout.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !crop->photoSize().isEmpty(); }, 30000)) << "the photo was not read";
    }
    // The project as its file would hold it.
    QByteArray state() const { return ProjectJson(window->document().project()); }
    // Each call reads the document anew at the window's current topic, so the result follows
    // setCurrentTopic, undo and redo; a reference held across an edit should not be reused.
    const ProjectTopic &topic() const { return window->document().project().topics[window->currentTopic()]; }
    // The keys act on the active window, which a dialog may have left inactive.
    void activate()
    {
        // A dialog that has just closed can leave the window inactive, so this reactivates it and
        // waits before any key is sent.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void undoKey()
    {
        activate();
        // Sent to the window itself, so the undo shortcut fires no matter which child has the
        // focus.
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    }
    void redoKey()
    {
        activate();
        // Redo is Ctrl+Shift+Z here, not Ctrl+Y; the round trip in the first test depends on this
        // exact chord.
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // Where marker `k` (0-based) shows its badge's centre, in the preview.
    QPoint badgeCentre(int k) const
    {
        // positions() holds each marker's place in the picture and MarkerBadge numbers from 1,
        // hence k + 1; the badge's centre is shifted by kImageLeft and kImageTop from picture
        // coordinates into the preview widget's coordinates, where the mouse events land.
        return QRectF(MarkerBadge(preview->positions()[k], k + 1)).center().toPoint() + QPoint(kImageLeft, kImageTop);
    }
    // A drag as a person makes it: a press, eight moves and a release, so the widget sees a motion
    // rather than a jump.
    void drag(QWidget *widget, QPoint from, QPoint to)
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, from);
        // Each step is a fraction of the whole way, and the eighth is exactly `to`. For a drag of
        // (60, 30), step 1 is (60, 30) / 8 = (7.5, 3.75), which QPoint rounds to (8, 4).
        for (int i = 1; i <= 8; ++i)
            QTest::mouseMove(widget, from + (to - from) * i / 8);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
    }

    // One folder for the whole suite; it is created in SetUpTestSuite and deleted in
    // TearDownTestSuite.
    static QTemporaryDir *settings;
    // Each test's own folder, holding the project, the fake program, the cache and anything a test
    // writes. It is declared before window, so it outlives the window in any case.
    QTemporaryDir temp;
    Project project;
    QString file;
    StudioPaths paths;
    std::unique_ptr<StudioWindow> window;
    // These four point into the window's own widgets; the window owns them, and they are valid
    // only while `window` is.
    ScenePreview *preview = nullptr;
    CropView *crop = nullptr;
    WordTable *table = nullptr;
    WordTableModel *words = nullptr;
};
// The suite's settings pointer stays null until SetUpTestSuite runs.
QTemporaryDir *StudioWindowTest::settings = nullptr;

// Types `text` into `editor` over what is selected there, character by
// character, as the desktop's input method hands them over.
void type(QWidget *editor, const QString &text)
{
    // One commit event per character, each replacing the editor's selection as an input method's
    // commit does; this brings in λ and Cyrillic letters without needing a keyboard layout that
    // has them.
    for (const QChar c : text) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        // sendEvent delivers the event at once and straight to `editor`, whether or not it has the
        // focus.
        QApplication::sendEvent(editor, &commit);
    }
}

// A key pressed and let go in `widget`.
void press(QWidget *widget, Qt::Key key)
{
    // Built and sent by hand so the press and the release reach `editor` directly, at once and in
    // this order.
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &up);
}

// The words come in the markers' order, which is their numbering, so a renumbering shows as a
// changed list.
QStringList englishWords(const ProjectTopic &t)
{
    QStringList w;
    for (const ProjectMarker &m : t.markers)
        w << m.word(QStringLiteral("en"));
    return w;
}

// Answers the next dialog as the dialog of a topic's names in English,
// Spanish and French: checks that it offers `offered` under `title`, then
// types each of `typed` over its line and presses Return there, which takes
// the names only once every line holds one.
void answerTopicNames(const QString &title, const QMap<QString, QString> &offered,
                      const QVector<std::pair<QString, QString>> &typed)
{
    // The answer runs later, from a timer inside the dialog's own event loop, after this function
    // has returned; it therefore captures its arguments by value, because references to them would
    // dangle.
    answerNextDialog([=](QWidget *modal) {
        auto *dialog = qobject_cast<TopicNameDialog *>(modal);
        // Any other dialog is rejected so that its exec returns and the test does not hang waiting
        // on it.
        if (!dialog) {
            ADD_FAILURE() << "expected the dialog of the names, found a " << modal->metaObject()->className();
            static_cast<QDialog *>(modal)->reject();
            return;
        }
        EXPECT_EQ(dialog->windowTitle(), title);
        // These two lists run side by side: languages[i] is the code in a line's object name, and
        // shown[i] is its name in that line's label and accessible name.
        const QStringList languages = {QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr")};
        const QStringList shown = {QStringLiteral("English"), QStringLiteral("Spanish"), QStringLiteral("French")};
        // If the dialog has no form layout, label stays null and the expected "&English:" is
        // compared with an empty text, which fails rather than crashes.
        const auto *form = dialog->findChild<QFormLayout *>();
        for (int i = 0; i < languages.size(); ++i) {
            QLineEdit *line = dialog->findChild<QLineEdit *>(QStringLiteral("topicName_") + languages[i]);
            if (!line) {
                ADD_FAILURE() << "no line for " << languages[i].toStdString();
                dialog->reject();
                return;
            }
            // value() gives an empty string for a language that `offered` lacks, so an Add dialog,
            // offered nothing, must show all three lines empty.
            EXPECT_EQ(line->text(), offered.value(languages[i]));
            EXPECT_EQ(line->accessibleName(), QStringLiteral("The topic's name in ") + shown[i]);
            const auto *label = form ? qobject_cast<QLabel *>(form->labelForField(line)) : nullptr;
            EXPECT_EQ(label ? label->text() : QString(), QLatin1Char('&') + shown[i] + QLatin1Char(':'));
        }
        // The focus is set when the dialog comes up, which may be after this callback starts, so
        // it is polled for up to 2 s.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog->field(QStringLiteral("en")); }, 2000))
            << "the English line has not the focus";
        QPushButton *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        // A line holding only spaces counts as empty, since trimmed() drops them before the test.
        auto complete = [&] {
            for (const QString &l : languages)
                if (dialog->field(l)->text().trimmed().isEmpty())
                    return false;
            return true;
        };
        // OK must be enabled exactly when all three lines hold a name, both before any typing and
        // after each line typed.
        EXPECT_EQ(ok->isEnabled(), complete());
        // Traced for Rename with es then fr on a topic named only in English: after "Cocina" the
        // French line is still empty, so OK is disabled and Return must leave the dialog up; after
        // "Cuisine" all three hold a name and Return takes them.
        for (const auto &[language, text] : typed) {
            QLineEdit *line = dialog->field(language);
            // Selecting everything first makes the typed keys replace the offered name instead of
            // being added to it.
            line->selectAll();
            QTest::keyClicks(line, text);
            const bool all = complete();
            EXPECT_EQ(ok->isEnabled(), all) << "after the " << language.toStdString() << " name";
            QTest::keyClick(line, Qt::Key_Return);
            if (!all)
                EXPECT_TRUE(dialog->isVisible()) << "the names were taken with one missing";
        }
        // A dialog still up after the last Return did not accept; it is rejected so that the
        // window's exec returns.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "Return did not take the names";
            dialog->reject();
        }
    });
}

} // namespace

// Every edit made with the mouse or the keyboard is one step that Ctrl+Z
// takes back exactly and Ctrl+Shift+Z makes again.
TEST_F(StudioWindowTest, EachEditIsUndoneAndRedoneWithTheKeys)
{
    // Each case is an edit made by the mouse or the keys (act) and the check of its result on
    // topic 0 (expect), given the project as it stood before the edit.
    struct Case {
        const char *name;
        std::function<void()> act;
        std::function<void(const Project &before, const ProjectTopic &after)> expect;
    };
    // Built from the fixture's crop of topic 0. Each case is undone before the next begins, so
    // every case starts on this same crop.
    const CropMapping mapping{project.topics[0].crop};
    const Case cases[] = {
        {"a click places the next marker",
         [&] { QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(300, 200)); },
         [&](const Project &, const ProjectTopic &t) {
             // Three markers were there already, so the click makes the fourth, at index 3, and
             // selects it.
             ASSERT_EQ(t.markers.size(), 4);
             // The click is in preview coordinates, so the image's offset is taken off before the
             // crop mapping turns the point into photo pixels.
             const QPointF want = mapping.toPhoto(QPointF(300 - kImageLeft, 200 - kImageTop));
             EXPECT_NEAR(t.markers[3].point.x(), want.x(), 1e-6);
             EXPECT_NEAR(t.markers[3].point.y(), want.y(), 1e-6);
             EXPECT_EQ(t.markers[3].sound, SoundSource::synthesize());
             EXPECT_EQ(window->currentMarker(), 3);
         }},
        {"a marker dragged", [&] { drag(preview, badgeCentre(0), badgeCentre(0) + QPoint(60, 30)); },
         [&](const Project &before, const ProjectTopic &t) {
             // 60 and 30 display pixels are 120 and 60 photo pixels in this crop.
             const QPointF moved = t.markers[0].point - before.topics[0].markers[0].point;
             // 2.5 photo pixels of tolerance allow for the rounding of the eight integer steps of
             // the drag.
             EXPECT_NEAR(moved.x(), 120, 2.5);
             EXPECT_NEAR(moved.y(), 60, 2.5);
             // Only the dragged marker moves; marker 1 is checked to stay exactly where it was.
             EXPECT_EQ(t.markers[1].point, before.topics[0].markers[1].point);
         }},
        {"Delete removes the selected marker",
         [&] {
             // Marker 1 (table) is selected and the preview takes the focus, so that Delete
             // reaches the preview and acts on that marker.
             window->setCurrentMarker(1);
             preview->setFocus();
             QTest::keyClick(preview, Qt::Key_Delete);
         },
         [&](const Project &, const ProjectTopic &t) {
             // Table is gone, and the markers after it move up by one.
             EXPECT_EQ(englishWords(t), (QStringList{"chair", "cup"}));
         }},
        {"arrow keys move the marker, Shift ten times as far",
         [&] {
             // Three presses of Right and one press of Shift+Down on marker 0.
             window->setCurrentMarker(0);
             preview->setFocus();
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(preview, Qt::Key_Right);
             QTest::keyClick(preview, Qt::Key_Down, Qt::ShiftModifier);
         },
         [&](const Project &before, const ProjectTopic &t) {
             // Both points are compared as the program's positions for marker number 1, so the
             // steps are counted in the units the build writes.
             const QPoint from = MarkerPosition(mapping.toDisplay(before.topics[0].markers[0].point), 1);
             const QPoint to = MarkerPosition(mapping.toDisplay(t.markers[0].point), 1);
             // Three plain steps must move it between 3 and 6, and one Shift step between 10 and
             // 20, in those units.
             EXPECT_GE(to.x() - from.x(), 3);
             EXPECT_LE(to.x() - from.x(), 6);
             EXPECT_GE(from.y() - to.y(), 10); // picture rows count upwards
             EXPECT_LE(from.y() - to.y(), 20);
         }},
        {"Alt+Down in the word table renumbers",
         [&] {
             // The table takes the focus and row 0 becomes current, so Alt+Down moves chair one
             // place down.
             table->setFocus();
             table->setCurrentMarker(0);
             QTest::keyClick(table, Qt::Key_Down, Qt::AltModifier);
         },
         [&](const Project &, const ProjectTopic &t) {
             // The selection follows the moved word to its new row, 1.
             EXPECT_EQ(englishWords(t), (QStringList{"table", "chair", "cup"}));
             EXPECT_EQ(window->currentMarker(), 1);
         }},
        {"a row dropped on the first renumbers",
         [&] {
             // The mime data of cup's row, as a drag out of the table would carry it. The
             // unique_ptr frees it, since mimeData returns it to the caller.
             std::unique_ptr<QMimeData> dragged(words->mimeData({words->index(2, 1)}));
             // A row and a column of -1 with a parent index is Qt's form for a drop onto that item
             // rather than between rows; here that item is the first row.
             words->dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, words->index(0, 1));
         },
         [&](const Project &, const ProjectTopic &t) { EXPECT_EQ(englishWords(t), (QStringList{"cup", "chair", "table"})); }},
        {"the crop frame dragged",
         [&] {
             // The crop's centre in the view: the crop, given in photo pixels, is scaled by
             // photoRect().width() / 1600, the factor the check below also uses, and then placed
             // at the photo's corner in the widget.
             const QPoint centre = crop->photoRect().topLeft().toPoint() +
                                   (QRectF(project.topics[0].crop).center() * (crop->photoRect().width() / 1600)).toPoint();
             drag(crop, centre, centre + QPoint(-20, 10));
         },
         [&](const Project &before, const ProjectTopic &t) {
             // -20 and 10 view pixels are divided by the scale to give photo pixels; the size must
             // not change, so the drag moves the frame and does not resize it.
             const double scale = crop->photoRect().width() / 1600;
             EXPECT_NEAR(t.crop.x() - before.topics[0].crop.x(), -20 / scale, 0.01);
             EXPECT_NEAR(t.crop.y() - before.topics[0].crop.y(), 10 / scale, 0.01);
             EXPECT_EQ(t.crop.size(), before.topics[0].crop.size());
         }},
        {"the crop frame grown and moved with the keys",
         [&] {
             // Two presses of Plus grow the frame, and Shift+Left then moves it.
             crop->setFocus();
             QTest::keyClick(crop, Qt::Key_Plus);
             QTest::keyClick(crop, Qt::Key_Plus);
             QTest::keyClick(crop, Qt::Key_Left, Qt::ShiftModifier);
         },
         [&](const Project &before, const ProjectTopic &t) {
             // step is one view pixel in photo pixels. The width must grow by 4 steps for two
             // presses, keep the image's width-to-height ratio, and the centre must move 10 steps
             // to the left.
             const double step = 1600 / crop->photoRect().width();
             EXPECT_NEAR(t.crop.width(), before.topics[0].crop.width() + 4 * step, 0.01);
             EXPECT_NEAR(t.crop.width() / t.crop.height(), double(kImageWidth) / kImageHeight, 1e-9);
             EXPECT_NEAR(t.crop.center().x(), before.topics[0].crop.center().x() - 10 * step, 0.01);
         }},
    };
    // Every case starts on topic 0 at the saved state, because the loop ends each one undone and
    // clean.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window->setCurrentTopic(0);
        // A copy of the whole project, since the case's check compares against it after the
        // document has changed.
        const Project before = window->document().project();
        const QByteArray saved = state();
        c.act();
        const QByteArray edited = state();
        // A case that changes nothing would pass the undo checks trivially, so it stops here.
        ASSERT_NE(edited, saved) << "nothing changed";
        c.expect(before, window->document().project().topics[0]);
        // Undo, redo and undo again: the edit must be one step that goes and comes back exactly,
        // byte for byte as the file would hold it.
        undoKey();
        EXPECT_EQ(state(), saved) << "Ctrl+Z did not give back the project";
        redoKey();
        EXPECT_EQ(state(), edited) << "Ctrl+Shift+Z did not make the edit again";
        undoKey();
        ASSERT_EQ(state(), saved);
        // After the last undo the document must count as clean again, not merely hold equal
        // contents.
        EXPECT_FALSE(window->document().isDirty());
    }
}

// Topics are added, renamed, reordered and removed from the list, each an
// edit Undo takes back; the list holds at most the main window's twenty.
TEST_F(StudioWindowTest, TopicsAreEditedFromTheList)
{
    // The list and its Add button are found once; they stay the same widgets through all the edits
    // below.
    auto *list = window->findChild<TopicList *>();
    auto *add = list->findChild<QPushButton *>(QStringLiteral("addTopicButton"));
    // With the interface in English alone the name is asked in one line.
    auto name = [](const QString &title, const QString &offered, const QString &text) {
        // The dialog comes up modally inside the click or key press that follows, so the answer is
        // armed before that action and runs from within the dialog's event loop.
        answerNextDialog([=](QWidget *dialog) {
            auto *input = qobject_cast<QInputDialog *>(dialog);
            ASSERT_TRUE(input);
            EXPECT_EQ(input->windowTitle(), title);
            EXPECT_EQ(input->labelText(), QStringLiteral("The topic's name (as its button shows it):"));
            EXPECT_EQ(input->textValue(), offered);
            input->setTextValue(text);
            input->accept();
        });
    };
    // The captions of all topics in their order, read from the document each time it is called.
    auto captions = [&] {
        QStringList c;
        for (const ProjectTopic &t : window->document().project().topics)
            c << t.caption();
        return c;
    };
    // An Add dialog offers an empty name; Bedroom becomes the fourth topic and the current one.
    name(QStringLiteral("Add Topic"), QString(), QStringLiteral("Bedroom"));
    add->click();
    EXPECT_EQ(captions(), (QStringList{"Kitchen", "Garden", "Classroom", "Bedroom"}));
    EXPECT_EQ(window->currentTopic(), 3);

    name(QStringLiteral("Rename Topic"), QStringLiteral("Bedroom"), QStringLiteral("Bathroom"));
    list->list()->setFocus();
    // F2 renames the current topic, Bedroom, so the dialog offers that name.
    QTest::keyClick(list->list(), Qt::Key_F2);
    EXPECT_EQ(captions(), (QStringList{"Kitchen", "Garden", "Classroom", "Bathroom"}));

    // Alt+Up moves the current topic up one place, and both the current topic and the list's
    // current row follow it.
    QTest::keyClick(list->list(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(captions(), (QStringList{"Kitchen", "Garden", "Bathroom", "Classroom"}));
    EXPECT_EQ(window->currentTopic(), 2);
    EXPECT_EQ(list->list()->currentItem()->text(), QStringLiteral("Bathroom"));

    // Remove acts on the current topic, Bathroom, now at index 2.
    list->findChild<QPushButton *>(QStringLiteral("removeTopicButton"))->click();
    EXPECT_EQ(captions(), (QStringList{"Kitchen", "Garden", "Classroom"}));
    // Four undos take back, in reverse order, the removal, the move, the rename and the add, each
    // as a separate step.
    for (const QStringList &want : {QStringList{"Kitchen", "Garden", "Bathroom", "Classroom"},
                                    QStringList{"Kitchen", "Garden", "Classroom", "Bathroom"},
                                    QStringList{"Kitchen", "Garden", "Classroom", "Bedroom"},
                                    QStringList{"Kitchen", "Garden", "Classroom"}}) {
        undoKey();
        EXPECT_EQ(captions(), want);
    }

    // The undos left three topics, so this fills from index 3 up to kMaxTopics through the
    // document directly, without dialogs.
    for (int t = 3; t < Project::kMaxTopics; ++t)
        window->document().addTopic(QStringLiteral("Topic %1").arg(t + 1));
    // At the limit the Add button is disabled, so no dialog can ask for a further topic.
    EXPECT_FALSE(add->isEnabled());
}

// English learned with Spanish, French and German translations names its
// buttons in English, Spanish and French: Rename and Add ask the three names
// in one dialog, and the topic's problem of a missing name goes once the
// name is given, and comes back with Ctrl+Z.
TEST_F(StudioWindowTest, AnEnglishEditionsTopicsAreNamedInEachInterfaceLanguage)
{
    // English learned with three interface languages; the project is saved into the same file and
    // opened again, replacing what SetUp opened.
    project.edition.learn = QStringLiteral("en");
    project.edition.from = {QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("de")};
    project.edition.interface = {QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr")};
    saveProject(project);
    ASSERT_TRUE(window->openProject(file));
    auto *list = window->findChild<TopicList *>();
    auto *problems = window->findChild<QLabel *>(QStringLiteral("topicProblems"));
    ASSERT_TRUE(problems);
    using Names = QMap<QString, QString>;
    // Kitchen has only its English name, so the check reports the Spanish and the French name as
    // missing, in that order.
    const QString missing = QStringLiteral("expected the name in the interface language \"es\"\n"
                                           "expected the name in the interface language \"fr\"");
    const QString none = QStringLiteral("No problems in this topic.");
    ASSERT_EQ(window->currentTopic(), 0);
    EXPECT_EQ(problems->text(), missing);

    // The Spanish and French names given to the topic that has its English one.
    answerTopicNames(QStringLiteral("Rename Topic"), Names{{"en", "Kitchen"}}, {{"es", "Cocina"}, {"fr", "Cuisine"}});
    // The list needs the focus for F2 to rename its current topic.
    list->list()->setFocus();
    QTest::keyClick(list->list(), Qt::Key_F2);
    const Names named = {{"en", "Kitchen"}, {"es", "Cocina"}, {"fr", "Cuisine"}};
    EXPECT_EQ(topic().name, named);
    EXPECT_EQ(problems->text(), none);
    // The list shows the English name, the name of the learned language.
    EXPECT_EQ(list->list()->item(0)->text(), QStringLiteral("Kitchen"));
    undoKey();
    // Undo gives back the single English name and, with it, both problems.
    EXPECT_EQ(topic().name, (Names{{"en", "Kitchen"}}));
    EXPECT_EQ(problems->text(), missing);
    redoKey();
    EXPECT_EQ(topic().name, named);
    EXPECT_EQ(problems->text(), none);

    // One name changed; the others stay.
    answerTopicNames(QStringLiteral("Rename Topic"), named, {{"fr", "La cuisine"}});
    // The Rename button opens the same dialog as F2, offering all three current names.
    list->findChild<QPushButton *>(QStringLiteral("renameTopicButton"))->click();
    EXPECT_EQ(topic().name, (Names{{"en", "Kitchen"}, {"es", "Cocina"}, {"fr", "La cuisine"}}));
    undoKey();
    EXPECT_EQ(topic().name, named);

    // A new topic with its three names, shown under its English one.
    auto *add = list->findChild<QPushButton *>(QStringLiteral("addTopicButton"));
    // `{}` as the offered names means each line must start empty.
    answerTopicNames(QStringLiteral("Add Topic"), {}, {{"en", "Bedroom"}, {"es", "Dormitorio"}, {"fr", "Chambre"}});
    add->click();
    ASSERT_EQ(window->document().project().topics.size(), 4);
    EXPECT_EQ(window->currentTopic(), 3);
    EXPECT_EQ(topic().name, (Names{{"en", "Bedroom"}, {"es", "Dormitorio"}, {"fr", "Chambre"}}));
    EXPECT_EQ(list->list()->currentItem()->text(), QStringLiteral("Bedroom"));
    // Only the interface-language problems must be gone; the new topic's problem text may hold
    // others, so equality is not checked.
    EXPECT_FALSE(problems->text().contains(QStringLiteral("interface language"))) << problems->text().toStdString();
    undoKey();
    EXPECT_EQ(window->document().project().topics.size(), 3);

    // Cancelled, the dialog adds nothing.
    answerNextDialog([](QWidget *dialog) {
        EXPECT_TRUE(qobject_cast<TopicNameDialog *>(dialog));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    add->click();
    EXPECT_EQ(window->document().project().topics.size(), 3);
}

// A topic's symbol: a picture chosen from the list's menu is copied in
// beside the person's files (never over one) and shows beside the topic;
// Ctrl+Z gives back the photo's symbol and Ctrl+Shift+Z the chosen one; Use
// the Photo goes back as an edit of its own; a file that is no picture is
// refused, named, and changes nothing.
TEST_F(StudioWindowTest, ASymbolIsChosenAndGivenBackToThePhoto)
{
    // The two actions are found by object name; the test stops if either is missing.
    auto *list = window->findChild<TopicList *>();
    auto *choose = list->findChild<QAction *>(QStringLiteral("chooseSymbolAction"));
    auto *usePhoto = list->findChild<QAction *>(QStringLiteral("photoSymbolAction"));
    ASSERT_TRUE(choose && usePhoto);
    // Each icon is drawn at 32 by 32 so that icons can be compared as images.
    auto iconOf = [&](int row) { return list->list()->item(row)->icon().pixmap(32, 32).toImage(); };
    // An unreadable file gives the text "(unread)" instead of empty bytes.
    auto bytes = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unread)");
    };
    // `then`, if given, answers the dialog that follows the file dialog. It is armed before
    // chooseFile accepts the file dialog; its first poll comes 20 ms later, from the event loop,
    // after the accept.
    auto chooseInDialog = [&](const QString &file, QStringList *filters, std::function<void(QWidget *)> then = {}) {
        answerNextDialog([=](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            ASSERT_TRUE(files);
            if (filters)
                *filters = files->nameFilters();
            if (then)
                answerNextDialog(then);
            chooseFile(files, file);
        });
        choose->trigger();
    };
    // Garden uses its photo as its symbol, so Use the Photo has nothing to go back to and is
    // disabled.
    window->setCurrentTopic(1);
    const QImage photoIcon = iconOf(1);
    EXPECT_FALSE(usePhoto->isEnabled());

    // A picture of one colour, of a name a file in the project's folder has.
    const QString picture = temp.filePath(QStringLiteral("desktop/Gartensymbol.png"));
    QDir().mkpath(temp.filePath(QStringLiteral("desktop")));
    QImage red(300, 200, QImage::Format_RGB32);
    red.fill(QColor(220, 30, 30));
    ASSERT_TRUE(red.save(picture));
    const QString symbols = window->document().folder() + QStringLiteral("/symbols");
    QDir().mkpath(symbols);
    {
        QFile own(symbols + QStringLiteral("/Gartensymbol.png"));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("a person's own file");
    }
    QStringList filters;
    chooseInDialog(picture, &filters);
    // The copy is named with the suffix -2; its bytes equal the chosen picture's, and the file
    // already there keeps its own bytes.
    EXPECT_EQ(topic().symbol, QStringLiteral("symbols/Gartensymbol-2.png"));
    EXPECT_EQ(bytes(window->document().project().path(topic().symbol)), bytes(picture));
    EXPECT_EQ(bytes(symbols + QStringLiteral("/Gartensymbol.png")), "a person's own file");
    // The dialog's first filter must offer PNG and JPEG pictures.
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_TRUE(filters.first().contains(QLatin1String("*.png")) && filters.first().contains(QLatin1String("*.jpg")))
        << filters.first().toStdString();
    const QImage chosenIcon = iconOf(1);
    EXPECT_NE(chosenIcon, photoIcon);
    // The icon's centre must be the picture's red, so the list shows the chosen symbol and not
    // merely some other image.
    const QColor middle = chosenIcon.pixelColor(chosenIcon.rect().center());
    EXPECT_TRUE(middle.red() > 150 && middle.green() < 100 && middle.blue() < 100) << middle.name().toStdString();
    EXPECT_TRUE(usePhoto->isEnabled());

    // Undo gives back the empty symbol, meaning the photo, and its icon; redo gives back the
    // chosen file and the same icon as before.
    undoKey();
    EXPECT_EQ(topic().symbol, QString());
    EXPECT_EQ(iconOf(1), photoIcon);
    redoKey();
    EXPECT_EQ(topic().symbol, QStringLiteral("symbols/Gartensymbol-2.png"));
    EXPECT_EQ(iconOf(1), chosenIcon);

    // Use the Photo empties the symbol as its own step, which one undo takes back.
    usePhoto->trigger();
    EXPECT_EQ(topic().symbol, QString());
    EXPECT_EQ(iconOf(1), photoIcon);
    EXPECT_FALSE(usePhoto->isEnabled());
    undoKey();
    EXPECT_EQ(topic().symbol, QStringLiteral("symbols/Gartensymbol-2.png"));

    // Text named as a picture.
    const QString notes = temp.filePath(QStringLiteral("desktop/notes.png"));
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("these are words, not a picture\n");
    }
    // The refused choice must add no step to the undo stack; the count taken here is compared
    // after it.
    const int steps = window->document().undoStack()->count();
    QString told;
    chooseInDialog(notes, nullptr, [&](QWidget *dialog) {
        // The message box's text names the file, and OK dismisses it.
        told = static_cast<QMessageBox *>(dialog)->text();
        pressButton(dialog, QMessageBox::Ok);
    });
    EXPECT_EQ(told, notes + QStringLiteral(": expected a picture (PNG, JPEG, or another format Qt reads)"));
    EXPECT_EQ(topic().symbol, QStringLiteral("symbols/Gartensymbol-2.png"));
    EXPECT_EQ(window->document().undoStack()->count(), steps);
    // The listing is sorted by name; nothing was copied for the refused file.
    EXPECT_EQ(QDir(symbols).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("Gartensymbol-2.png"), QStringLiteral("Gartensymbol.png")}));
}

// The symbol's two entries are reached with keys alone: Alt+Y opens the
// Symbol button's menu, and Shift+F10 the topic list's context menu.
TEST_F(StudioWindowTest, TheSymbolsMenusAreReachedWithKeys)
{
    auto *list = window->findChild<TopicList *>();
    // Separators have no text and are left out, so only the two entries are compared.
    auto texts = [](QWidget *menu) {
        QStringList t;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                t << a->text();
        return t;
    };
    const QStringList entries{QStringLiteral("&Choose Symbol…"), QStringLiteral("Use the &Photo")};
    // The same check for both ways of opening the menu, each traced by its name.
    for (const auto &[name, open] : std::initializer_list<std::pair<const char *, std::function<void()>>>{
             {"Alt+Y", [&] { QTest::keyClick(window.get(), Qt::Key_Y, Qt::AltModifier); }},
             {"Shift+F10", [&] {
                  list->list()->setFocus();
                  QTest::keyClick(list->list(), Qt::Key_F10, Qt::ShiftModifier);
              }}}) {
        SCOPED_TRACE(name);
        // Alt+Y is a shortcut of the window, so the window must be active.
        activate();
        QStringList shown;
        // A popup menu is not a modal widget, so answerNextDialog would never find it; this polls
        // for the active popup instead. The lambda holds the shared_ptr so that the function lives
        // across its own re-arming.
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [&, poll] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                shown = texts(popup);
                // Closing the menu ends any exec that opened it, so open() below returns.
                popup->close();
                return;
            }
            QTimer::singleShot(20, *poll);
        };
        QTimer::singleShot(20, *poll);
        // The poll is armed before the menu opens, because a context menu may block in its own
        // event loop until it is closed.
        open();
        // Up to 5 s for the poll to see the menu and read its entries.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 5000));
        EXPECT_EQ(shown, entries);
    }
    // The Symbol button's accessible name is what a screen reader announces for it.
    auto *button = list->findChild<QPushButton *>(QStringLiteral("symbolButton"));
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Topic symbol"));
}

// The markers are laid out as the program lays them out: for any crop, each
// marker shows where the program's own placement puts the position the
// build writes, and moves with the crop frame while it is dragged.
TEST_F(StudioWindowTest, CropChangesMoveTheMarkersAsTheProgramPlacesThem)
{
    // The fixture's photo points of topic 0; crop changes move markers on the screen but not these
    // points.
    const QVector<QPointF> points = [&] {
        QVector<QPointF> p;
        for (const ProjectMarker &m : project.topics[0].markers)
            p << m.point;
        return p;
    }();
    // For a crop, each marker's expected position is its photo point mapped into the display, as
    // MarkerPosition turns it into the position the build writes; its label must sit where
    // PlaceMarker puts that position within the window.
    auto expectProgramPlaces = [&](const QRectF &cropped) {
        const CropMapping mapping{cropped};
        for (int k = 0; k < points.size(); ++k) {
            const QPoint position = MarkerPosition(mapping.toDisplay(points[k]), k + 1);
            EXPECT_EQ(preview->positions()[k], position) << "marker " << k + 1;
            const MarkerPlace place = PlaceMarker(position.x(), position.y(), kWindowWidth, kWindowHeight);
            // Labels are found by the names Labels1, Labels2 and so on, numbered from 1.
            const auto *label = preview->findChild<MarkerLabel *>(QStringLiteral("Labels%1").arg(k + 1));
            ASSERT_TRUE(label);
            EXPECT_EQ(label->pos(), QPoint(place.left, place.top)) << "marker " << k + 1;
        }
    };
    expectProgramPlaces(project.topics[0].crop);

    // While the frame is dragged the markers follow it; nothing is an edit yet.
    const QPoint centre = crop->photoRect().topLeft().toPoint() +
                          (QRectF(project.topics[0].crop).center() * (crop->photoRect().width() / 1600)).toPoint();
    // Pressed and moved but not yet released: the preview must already follow the view's crop
    // while the document stays clean.
    QTest::mousePress(crop, Qt::LeftButton, {}, centre);
    QTest::mouseMove(crop, centre + QPoint(12, -6));
    expectProgramPlaces(crop->crop());
    EXPECT_FALSE(window->document().isDirty());
    // The release makes the move one edit; the document's crop then equals the view's crop.
    QTest::mouseRelease(crop, Qt::LeftButton, {}, centre + QPoint(12, -6));
    EXPECT_EQ(topic().crop, crop->crop());
    expectProgramPlaces(topic().crop);

    // Made smaller with the keys, about its centre.
    crop->setFocus();
    // Five presses of Shift+Minus shrink the frame about its centre.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(crop, Qt::Key_Minus, Qt::ShiftModifier);
    // Compared with the fixture's project, which still holds the crop from before both edits.
    EXPECT_LT(topic().crop.width(), project.topics[0].crop.width());
    expectProgramPlaces(topic().crop);
}

// The problems the check would report show on the word's row as it is
// typed, before the word is committed, and go when the word is mended.
TEST_F(StudioWindowTest, ProblemsShowOnTheirRowAsAWordIsTyped)
{
    // A text typed into marker 2's Spanish cell and the problem text the row must show while it is
    // typed.
    struct Case {
        const char *typed;
        const char *problem; // empty: none
    };
    const Case cases[] = {
        {"la mesa", ""},
        {"la mesa λ", "the Spanish word \"la mesa λ\" holds the character λ (U+03BB), which this edition cannot show"},
        {"стол", "the Spanish word \"стол\" holds the character с (U+0441), which this edition cannot show"},
        {"una mesa de comedor muy grande y larga de madera!", "the Spanish word \"una mesa de comedor muy grande y larga de madera!\" is 49 characters long; its box holds 48"},
        {"", "expected the Spanish word (\"es\")"},
    };
    // A column index greater than 0 means the Spanish column exists and is not the first one.
    const int column = words->columnOf(QStringLiteral("es"));
    ASSERT_GT(column, 0);
    // Row 1 is marker 2, whose Spanish word is "la mesa".
    const QModelIndex cell = words->index(1, column);
    const QModelIndex problems = words->index(1, words->problemColumn());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // The editor is opened on the cell and, once it has the focus, is found as the focus
        // widget.
        table->setFocus();
        table->setCurrentIndex(cell);
        table->edit(cell);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->selectAll();
        // Emptied as the Delete key would, so the typing that follows starts from an empty line.
        editor->del(); // as the Delete key does
        ASSERT_EQ(editor->text(), QString());
        type(editor, QString::fromUtf8(c.typed));
        ASSERT_EQ(editor->text(), QString::fromUtf8(c.typed));
        // Shown while typing; the project itself is unchanged.
        EXPECT_EQ(problems.data().toString(), QString::fromUtf8(c.problem));
        // While the editor is open the project still holds "la mesa"; the problem comes from the
        // editor's text alone.
        EXPECT_EQ(topic().markers[1].word(QStringLiteral("es")), QStringLiteral("la mesa"));
        // The other rows keep theirs.
        EXPECT_EQ(words->index(0, words->problemColumn()).data().toString(), QString());
        // Escape drops the typing, and the row's shown problem must go with it.
        press(editor, Qt::Key_Escape);
        EXPECT_EQ(problems.data().toString(), QString()) << "the problem stayed after the typing was dropped";
    }
    // Committed, the word is an edit and its problem stays on the row.
    table->edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    type(editor, QString::fromUtf8("стол"));
    // Return commits the Cyrillic word as an edit; its problem then comes from the project and
    // stays on the row.
    press(editor, Qt::Key_Return);
    // The view commits the editor's word on its next turn.
    EXPECT_TRUE(QTest::qWaitFor([&] { return topic().markers[1].word(QStringLiteral("es")) == QString::fromUtf8("стол"); }, 2000));
    EXPECT_TRUE(problems.data().toString().contains(QStringLiteral("U+0441")));
    // The cell's accessible description starts "Problem: ", so a screen reader hears the problem
    // with the cell.
    EXPECT_TRUE(cell.data(Qt::AccessibleDescriptionRole).toString().startsWith(QStringLiteral("Problem: ")));
    // Undo gives back "la mesa", and the problem goes with it.
    undoKey();
    EXPECT_EQ(problems.data().toString(), QString());
}

// A photo taken on its side is shown turned, its crop inside the turned
// photo, and it is copied into the project's folder.
TEST_F(StudioWindowTest, AnImportedPhotoIsTurnedAndCopied)
{
    const QString camera = temp.filePath(QStringLiteral("camera/IMG_0001.jpg"));
    // The test expects this file to show as a photo 1000 wide and 500 tall once it is turned.
    writeTurnedPhoto(camera, QSize(500, 1000), 6);
    window->setCurrentTopic(1);
    // Imported into Garden, the photo is copied under photos/ in the project's folder, keeping its
    // file name.
    ASSERT_TRUE(window->importPhoto(camera));
    EXPECT_EQ(topic().photo, QStringLiteral("photos/IMG_0001.jpg"));
    EXPECT_TRUE(QFileInfo(window->document().project().path(topic().photo)).isFile());
    // The new crop must lie within the turned photo's 1000 by 500 pixels.
    EXPECT_TRUE(QRectF(0, 0, 1000, 500).contains(topic().crop));
    EXPECT_NEAR(topic().crop.width(), 981, 1);
    // The view reads the photo in the background, so it is polled until its size is the turned
    // one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return crop->photoSize() == QSize(1000, 500); }, 30000));
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("topicProblems"))->text(), QStringLiteral("No problems in this topic."));
    // Undo gives back the topic's photo from the fixture.
    undoKey();
    EXPECT_EQ(topic().photo, project.topics[1].photo);
}

// What the build makes is what the preview showed: the positions in the
// coordinates file, and the picture as the program stretches it, pixel for
// pixel.
TEST_F(StudioWindowTest, TheBuildMakesWhatThePreviewShows)
{
    // A fourth marker is placed with a click and given its words through the document, so the
    // project has no problems and will build.
    QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(500, 90));
    window->document().setWord(0, 3, QStringLiteral("en"), QStringLiteral("lamp"));
    window->document().setWord(0, 3, QStringLiteral("es"), QStringLiteral("la lámpara"));
    crop->setFocus();
    // Shift+Right moves the crop, so the positions compared below come from an edited crop.
    QTest::keyClick(crop, Qt::Key_Right, Qt::ShiftModifier);
    // The positions the preview shows, taken before the build, to compare with what the build
    // writes.
    const QVector<QPoint> shown = preview->positions();
    ASSERT_EQ(shown.size(), 4);
    // The picture is compared pixel for pixel below, so this waits up to 60 s for the preview to
    // report its picture exact.
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->pictureIsExact(); }, 60000)) << "no exact preview";
    const QImage picture = preview->picture();

    // An empty list of problems; a project with problems builds nothing, as the Try it test shows.
    ASSERT_EQ(window->projectProblems(), QStringList());
    const QString out = temp.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    // A marker text that the finished build replaces with its error text, which is empty on
    // success.
    QString error = QStringLiteral("(not finished)");
    QObject::connect(window.get(), &StudioWindow::buildFinished, window.get(), [&](const QString &e, bool) { error = e; });
    // The build runs in the background; exportTo returns at once.
    window->exportTo(out + QStringLiteral("/installation"), BuildJob::Output::Directory);
    ASSERT_TRUE(QTest::qWaitFor([&] { return error != QStringLiteral("(not finished)"); }, 240000));
    ASSERT_EQ(error, QString());

    // The installation is read back with the program's own readers, so the test checks what the
    // program itself would see.
    AppContext ctx((out + QStringLiteral("/installation")).toStdString());
    ReadConfig(TextInput(ctx.resolve(kConfigFileName), kConfigFileName), nullptr, ctx.basic);
    // The program's own path form, with backslashes, resolved through the context.
    const std::string coords = "alphs\\Unit01\\pic01";
    ReadCoords(TextInput(ctx.resolve(coords), coords), SceneWordSource{}, ctx.scene);
    // Regions are numbered from 1, so region r is compared with shown[r - 1].
    ASSERT_EQ(ctx.scene.SceneWordCount, 4);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(QPoint(ctx.scene.RegionPos[r].X, ctx.scene.RegionPos[r].Y), shown[r - 1]) << "region " << r;
    // The scene's picture lives under the folder named by the language key the configuration
    // gives.
    const QImage built = ReadPalettePicture(ctx.resolve(ctx.basic.LangKey.str() + "\\Unit01\\pictures\\scene01.bmp"), "scene");
    QImage stretched(kImageWidth, kImageHeight, QImage::Format_RGB32);
    // The first kPictureWidth by kShownRows pixels are stretched to the image size, as the program
    // stretches them to show them.
    StretchPicture(built, QRect(0, 0, kPictureWidth, kShownRows), stretched);
    ASSERT_EQ(picture.size(), stretched.size());
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            differing += (picture.pixel(x, y) & 0xFFFFFF) != (stretched.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
}

// Try it builds the project into its private installation and starts
// Vocarama on it; a project with faults builds nothing and says why.
TEST_F(StudioWindowTest, TryItBuildsAndStartsVocarama)
{
    QString started;
    QObject::connect(window.get(), &StudioWindow::vocaramaStarted, window.get(), [&](const QString &dir) { started = dir; });
    QString error = QStringLiteral("(not finished)");
    QObject::connect(window.get(), &StudioWindow::buildFinished, window.get(), [&](const QString &e, bool) { error = e; });

    // Empties the Spanish word of the Classroom topic's marker 2, a problem that stops Try it.
    window->document().setWord(2, 1, QStringLiteral("es"), QString());
    QString told;
    // Armed before F5, since the message box comes up modally within the key press.
    answerNextDialog([&](QWidget *dialog) {
        told = static_cast<QMessageBox *>(dialog)->informativeText();
        pressButton(dialog, QMessageBox::Ok);
    });
    QTest::keyClick(window.get(), Qt::Key_F5);
    // 5 s is enough, because a refused Try it finishes without building anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return error != QStringLiteral("(not finished)"); }, 5000));
    EXPECT_EQ(told, QStringLiteral("project.json: topic \"Classroom\", marker 2: expected the Spanish word (\"es\")"));
    EXPECT_TRUE(started.isEmpty());
    // Nothing is built, so no Try it folder exists.
    EXPECT_FALSE(QFileInfo::exists(window->tryItDirectory()));

    // Undo gives back the word, and the project builds again.
    undoKey();
    error = QStringLiteral("(not finished)");
    // Vocarama opens at the scene of the topic chosen when Try it is pressed
    // (the third), though another is chosen while the build runs.
    ASSERT_NE(window->findChild<TopicList *>(), nullptr);
    QListWidget *topicRows = window->findChild<TopicList *>()->list();
    // Index 2 is the third topic; the fake program receives it numbered from 1, as 3.
    topicRows->setCurrentRow(2);
    ASSERT_EQ(window->currentTopic(), 2);
    QTest::keyClick(window.get(), Qt::Key_F5);
    // The progress bar shows while the build runs.
    auto *progress = window->findChild<QProgressBar *>(QStringLiteral("buildProgress"));
    EXPECT_TRUE(progress->isVisible());
    // Choosing another topic during the build must not change the topic that Try it was pressed
    // on.
    topicRows->setCurrentRow(0);
    ASSERT_EQ(window->currentTopic(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return error != QStringLiteral("(not finished)"); }, 240000));
    ASSERT_EQ(error, QString());
    // The fake program writes its arguments after the build has finished, so the .args file is
    // polled for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(paths.vocaramaProgram + ".args"); }, 5000));
    EXPECT_EQ(started, window->tryItDirectory());
    QFile args(paths.vocaramaProgram + ".args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // The fake script writes one argument per line, so the split gives the argument list: --topic,
    // 3, and the folder.
    EXPECT_EQ(QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              QStringList({QStringLiteral("--topic"), QStringLiteral("3"), window->tryItDirectory()}));
    // SceneTi in the Try it folder shows that a whole installation was built there.
    EXPECT_TRUE(QFileInfo(window->tryItDirectory() + QStringLiteral("/SceneTi")).isFile());
    // After the build the progress bar is hidden again.
    EXPECT_FALSE(progress->isVisible());
}

// A build cancelled from the window stops and leaves no installation.
TEST_F(StudioWindowTest, ABuildCanBeCancelled)
{
    QString error = QStringLiteral("(not finished)");
    bool cancelled = false;
    QObject::connect(window.get(), &StudioWindow::buildFinished, window.get(), [&](const QString &e, bool c) {
        error = e;
        cancelled = c;
    });
    const QString target = temp.filePath(QStringLiteral("export/installation"));
    QDir().mkpath(temp.filePath(QStringLiteral("export")));
    // Cancelled at once, before the background build can finish.
    window->exportTo(target, BuildJob::Output::Directory);
    window->findChild<QPushButton *>(QStringLiteral("cancelBuildButton"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return error != QStringLiteral("(not finished)"); }, 240000));
    // buildFinished's second argument reports the cancel; the target folder must not exist
    // afterwards.
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(QFileInfo::exists(target));
}

// Export as an archive, from the File menu's dialog (which offers both
// kinds, and gives a bare name the chosen kind's suffix) or by name: one
// folder, named as the archive, holding file for file and byte for byte what
// an export to a folder holds; nothing left beside.
TEST_F(StudioWindowTest, ExportAsAnArchive)
{
    QString error = QStringLiteral("(not finished)");
    QObject::connect(window.get(), &StudioWindow::buildFinished, window.get(), [&](const QString &e, bool) { error = e; });
    auto waitForBuild = [&] {
        return QTest::qWaitFor([&] { return error != QStringLiteral("(not finished)"); }, 240000);
    };
    const QString folderExport = temp.filePath(QStringLiteral("folder-export"));
    // First a plain export to a folder, which gives each file's relative path and bytes for the
    // archives to match.
    window->exportTo(folderExport, BuildJob::Output::Directory);
    ASSERT_TRUE(waitForBuild());
    ASSERT_EQ(error, QString());
    QMap<QString, QByteArray> installation;
    // Files only, in all subfolders; the keys are relative to the export folder, as the archive's
    // entries are relative to its single folder.
    for (QDirIterator it(folderExport, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        installation.insert(QDir(folderExport).relativeFilePath(f.fileName()), f.readAll());
    }
    ASSERT_TRUE(installation.contains(QStringLiteral("SceneTi")));

    // archive is the file name expected in the output folder; folder is the one top-level folder
    // expected inside it.
    struct Case {
        const char *archive, *folder;
        std::function<void(const QString &dir)> exportIt;
    };
    QStringList offered;
    const Case cases[] = {
        {"kitchen-words.tar.gz", "kitchen-words",
         [&](const QString &dir) {
             // dir is captured by value because the answer runs after exportIt has returned;
             // offered is captured by reference, so it keeps the filters for the check after the
             // loop.
             answerNextDialog([&, dir](QWidget *dialog) {
                 auto *files = qobject_cast<QFileDialog *>(dialog);
                 ASSERT_TRUE(files);
                 offered = files->nameFilters();
                 for (const QString &filter : offered)
                     if (filter.contains(QLatin1String("*.tar.gz")))
                         files->selectNameFilter(filter);
                 // A bare name with the .tar.gz filter chosen, so the dialog must add the .tar.gz
                 // suffix.
                 chooseFile(files, dir + QStringLiteral("/kitchen-words"));
             });
             window->findChild<QAction *>(QStringLiteral("exportArchiveAction"))->trigger();
         }},
        {"Küchenwörter.zip", "Küchenwörter",
         [&](const QString &dir) {
             // By name, with letters outside ASCII in the file name, so the archive must keep
             // them.
             window->exportTo(dir + QStringLiteral("/Küchenwörter.zip"), BuildJob::Output::Archive);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.archive);
        // Each case gets a folder of its own, so the listing below sees only that case's output.
        const QString dir = temp.filePath(QStringLiteral("archives-") + QString::fromUtf8(c.folder));
        QDir().mkpath(dir);
        error = QStringLiteral("(not finished)");
        c.exportIt(dir);
        ASSERT_TRUE(waitForBuild());
        ASSERT_EQ(error, QString());
        // Exactly one entry, the archive: no temporary or partial files are left beside it.
        EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QString::fromUtf8(c.archive)});
        const QString folder = QString::fromUtf8(c.folder);
        QMap<QString, QByteArray> packed;
        for (const auto &[name, entry] :
             ArchiveContents(dir + QLatin1Char('/') + QString::fromUtf8(c.archive)).asKeyValueRange()) {
            // Every entry is the folder itself or lies beneath it.
            EXPECT_TRUE(name == folder || name.startsWith(folder + QLatin1Char('/'))) << name.toStdString();
            if (!entry.folder)
                packed.insert(name.mid(folder.size() + 1), entry.bytes);
        }
        EXPECT_TRUE(packed.contains(QStringLiteral("SceneTi")));
        EXPECT_EQ(packed.keys(), installation.keys());
        // Equal keys and equal bytes for every file: the archive holds exactly what the plain
        // export holds.
        EXPECT_TRUE(packed == installation);
    }
    // The dialog offers each of the two kinds exactly once.
    EXPECT_TRUE(offered.filter(QStringLiteral("(*.zip)")).size() == 1 &&
                offered.filter(QStringLiteral("(*.tar.gz)")).size() == 1)
        << offered.join(QStringLiteral(";;")).toStdString();
    // No working folders named .vocarama-export-* are left in the test's folder after the exports.
    EXPECT_EQ(QDir(temp.path()).entryList(QStringList{QStringLiteral(".vocarama-export-*")}, QDir::AllEntries | QDir::Hidden),
              QStringList());
}

// Closing with unsaved changes asks; Cancel keeps the window and the edits,
// Discard closes and drops the autosave; the file stays as saved.
TEST_F(StudioWindowTest, ClosingWithUnsavedChangesAsks)
{
    // Loaded and written out again, so the comparison is made with the project's own form of the
    // file.
    const QByteArray saved = ProjectJson(LoadProject(file));
    window->document().setWord(0, 0, QStringLiteral("en"), QStringLiteral("stool"));
    // Autosaved now instead of after the autosave delay, so the autosave exists when the dialog
    // asks.
    window->document().autosaveNow();
    ASSERT_TRUE(StudioDocument::hasAutosave(file));
    EXPECT_TRUE(window->isWindowModified());

    answerNextDialog([](QWidget *dialog) { pressButton(dialog, QMessageBox::Cancel); });
    // Cancel refuses the close: close() returns false, and the window and its edits stay.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->document().isDirty());

    answerNextDialog([](QWidget *dialog) { pressButton(dialog, QMessageBox::Discard); });
    EXPECT_TRUE(window->close());
    // Discard closes the window and removes the autosave, and the saved file keeps its earlier
    // contents.
    EXPECT_FALSE(StudioDocument::hasAutosave(file));
    EXPECT_EQ(ProjectJson(LoadProject(file)), saved);
}

// Save writes the file; the title's mark of unsaved changes goes.
TEST_F(StudioWindowTest, SaveWritesTheProject)
{
    window->document().setWord(0, 0, QStringLiteral("en"), QStringLiteral("stool"));
    EXPECT_TRUE(window->isWindowModified());
    // Ctrl+S writes the file and makes the document clean, so the title's modified mark goes.
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(LoadProject(file).topics[0].markers[0].word(QStringLiteral("en")), QStringLiteral("stool"));
}

// A photo pasted from the clipboard is saved into the project's folder; one
// dropped on the window is copied there; each is an edit Undo takes back.
TEST_F(StudioWindowTest, APastedOrDroppedPhotoIsImported)
{
    QImage pasted(900, 600, QImage::Format_RGB32);
    pasted.fill(QColor(30, 120, 200));
    // The clipboard holds the image itself, not a file, so the studio must write it as a file of
    // its own.
    QApplication::clipboard()->setImage(pasted);
    window->setCurrentTopic(2);
    window->findChild<QAction *>(QStringLiteral("pastePhotoAction"))->trigger();
    // Saved under photos/ as pasted.png, with the clipboard's size, and the new crop lies inside
    // it.
    EXPECT_EQ(topic().photo, QStringLiteral("photos/pasted.png"));
    const QImage saved(window->document().project().path(topic().photo));
    EXPECT_EQ(saved.size(), QSize(900, 600));
    EXPECT_TRUE(QRectF(0, 0, 900, 600).contains(topic().crop));

    const QString dropped = temp.filePath(QStringLiteral("desktop/garden.png"));
    writePhoto(dropped, QSize(1200, 700));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    // The enter event must be accepted first; a widget that refuses the enter is not sent the
    // drop.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    // The dropped file is copied under photos/ with its own name.
    EXPECT_EQ(topic().photo, QStringLiteral("photos/garden.png"));
    EXPECT_TRUE(QFileInfo(window->document().project().path(QStringLiteral("photos/garden.png"))).isFile());

    // Two undos take back the drop and then the paste, one step each, giving back the fixture's
    // photo.
    undoKey();
    EXPECT_EQ(topic().photo, QStringLiteral("photos/pasted.png"));
    undoKey();
    EXPECT_EQ(topic().photo, project.topics[2].photo);
}

// A word being typed stays in its editor while other parts of the project
// change (another marker moved, the picture coming in).
TEST_F(StudioWindowTest, AWordBeingTypedSurvivesOtherChanges)
{
    const QModelIndex cell = words->index(1, words->columnOf(QStringLiteral("es")));
    table->setFocus();
    table->setCurrentIndex(cell);
    table->edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    // An unfinished word in marker 2's Spanish cell, left uncommitted while the project changes
    // under it.
    type(editor, QStringLiteral("la mes"));
    // Moves marker 3 of topic 0 by 5 photo pixels in each direction, and then sets marker 1's
    // Spanish word; both edits change the table's model while the editor is open.
    window->document().moveMarker(0, 2, project.topics[0].markers[2].point + QPointF(5, 5));
    window->document().setWord(0, 0, QStringLiteral("es"), QStringLiteral("la silla alta"));
    EXPECT_EQ(editor->text(), QStringLiteral("la mes"));
    // Return commits the typed word, which must land on marker 2 and leave marker 1's new word as
    // it was.
    press(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return topic().markers[1].word(QStringLiteral("es")) == QStringLiteral("la mes"); }, 2000));
    EXPECT_EQ(topic().markers[0].word(QStringLiteral("es")), QStringLiteral("la silla alta"));
}
