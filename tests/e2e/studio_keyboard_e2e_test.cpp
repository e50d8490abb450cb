// Vocarama Studio with the keyboard alone, on the test X server, read over
// the accessibility bus as a screen reader reads it: a new project, a topic,
// a photo, three markers placed and moved with keys, their words typed (one
// in Cyrillic), Try it, which starts Vocarama on the built installation; and
// every control the keyboard reaches has a name.

#include "atspi_client.h"
#include "studio/studio_fixture.h"
#include "e2e_support.h"
#include "studio_session.h"
#include "x_session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>

#include <csignal>

namespace {

const QString kStudio = QStringLiteral("Vocarama Studio");

} // namespace

class StudioKeyboardE2E : public studio_e2e::StudioE2ETest {
protected:
    // The Vocarama the studio started, once it shows a window (the scene of
    // the topic tried, or its message that there is no sound): its process,
    // or 0.
    qint64 vocaramaShowing()
    {
        const qint64 child = studio_e2e::vocaramaOf(x);
        if (child == 0)
            return 0;
        vocarama_ = child;
        return studio_e2e::windowsOf(x, child, QStringLiteral(".")).isEmpty() ? 0 : vocarama_;
    }
    // The object with the keyboard focus in the studio's windows.
    std::optional<AccessibleInfo> focused()
    {
        for (const AccessibleInfo &o : reader.list({}, {}))
            if (o.has("focused"))
                return o;
        return std::nullopt;
    }
    QString focusedName()
    {
        const auto f = focused();
        return f ? f->name + QStringLiteral(" (") + f->role + QStringLiteral(")") : QStringLiteral("(nothing)");
    }
    // The studio's top-level window whose title begins with `title` (the
    // studio's name follows it, behind a dash).
    QString window(const QString &title, int timeoutMs = 15000)
    {
        const QString found = studio_e2e::studioWindow(x, title, timeoutMs);
        EXPECT_FALSE(found.isEmpty()) << "no window \"" << title.toStdString() << "\"";
        return found;
    }
    void keys(const QString &w, const QStringList &sequence)
    {
        for (const QString &k : sequence)
            x.key(w, k);
    }
    void type(const QString &w, const QString &text) { studio_e2e::typeText(x, w, text); }
};

TEST_F(StudioKeyboardE2E, ANewProjectToTryItWithTheKeyboardAlone)
{
    const QString photo = temp.filePath(QStringLiteral("camera/kitchen.png"));
    studio_test::writePhoto(photo, QSize(1600, 1000));
    const QString folder = temp.filePath(QStringLiteral("kitchen-project"));
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), temp.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), temp.filePath(QStringLiteral("home/config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), temp.filePath(QStringLiteral("home/cache")));
    QDir().mkpath(temp.filePath(QStringLiteral("home")));
    x.start(temp.path().toStdString(), soundServer(), {}, env);
    const QString problem = reader.start(x.process().processId());
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    ASSERT_TRUE(reader.waitForApp(15000));

    QString main = window(kStudio);
    ASSERT_FALSE(main.isEmpty());
    // The window takes keys once it has given the focus to one of its controls.
    x.run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
    ASSERT_TRUE(poll([&] { return focused().has_value(); }, 10000)) << "nothing has the focus";
    std::cout << "[ focus ] at start: " << focusedName().toStdString() << "\n";

    // File ▸ New Project: the languages, the title, the folder.
    x.key(main, QStringLiteral("ctrl+n"));
    const QString dialog = window(QStringLiteral("New Project"));
    ASSERT_FALSE(dialog.isEmpty());
    // The languages' box, which a reader names by its choice: Spanish, then
    // Russian, for English speakers.
    EXPECT_TRUE(poll([&] { return focusedName() == QStringLiteral("Spanish for English speakers (combo box)"); }, 5000))
        << focusedName().toStdString();
    x.key(dialog, QStringLiteral("Down"));
    EXPECT_TRUE(poll([&] { return focusedName() == QStringLiteral("Russian for English speakers (combo box)"); }, 3000))
        << focusedName().toStdString();
    x.key(dialog, QStringLiteral("Tab"));
    EXPECT_TRUE(poll([&] { return focusedName() == QStringLiteral("Title (text)"); }, 3000)) << focusedName().toStdString();
    type(dialog, QStringLiteral("Kitchen words"));
    x.key(dialog, QStringLiteral("Tab"));
    EXPECT_TRUE(poll([&] { return focusedName() == QStringLiteral("Folder (text)"); }, 3000)) << focusedName().toStdString();
    x.key(dialog, QStringLiteral("ctrl+a"));
    type(dialog, folder);
    x.key(dialog, QStringLiteral("Return"));
    main = window(QStringLiteral("Kitchen words"));
    ASSERT_FALSE(main.isEmpty()) << "no project window";
    ASSERT_TRUE(poll([&] { return QFileInfo(folder + QStringLiteral("/project.json")).isFile(); }, 5000));

    // A topic: Alt+T to the list, Alt+A to add one.
    keys(main, {QStringLiteral("alt+t")});
    EXPECT_TRUE(poll([&] { return focusedName() == QStringLiteral("Topics (list)"); }, 3000)) << focusedName().toStdString();
    x.key(main, QStringLiteral("alt+a"));
    const QString ask = window(QStringLiteral("Add Topic"));
    ASSERT_FALSE(ask.isEmpty());
    type(ask, QStringLiteral("Kitchen"));
    x.key(ask, QStringLiteral("Return"));
    ASSERT_TRUE(reader.find({}, QStringLiteral("list item"), QStringLiteral("Kitchen"), 5000)) << "the topic was not added";

    // Scene ▸ Import Photo: the file dialog, its name typed.
    x.key(main, QStringLiteral("ctrl+i"));
    const QString files = window(QStringLiteral("Import Photo"));
    ASSERT_FALSE(files.isEmpty());
    type(files, photo);
    x.key(files, QStringLiteral("Return"));
    ASSERT_TRUE(poll([&] {
        const auto crop = reader.find({}, {}, QStringLiteral("Crop frame"), 200);
        return crop && crop.info.description.startsWith(QStringLiteral("Photo 1600 × 1000"));
    }, 30000)) << "the photo was not imported";

    // Three markers: Ctrl+M places one in the middle, the arrows move it.
    const QStringList moves[] = {{QStringLiteral("shift+Left"), QStringLiteral("shift+Left"), QStringLiteral("shift+Up")},
                                 {QStringLiteral("shift+Right"), QStringLiteral("shift+Right"), QStringLiteral("Down")},
                                 {QStringLiteral("shift+Down")}};
    for (const QStringList &m : moves) {
        x.key(main, QStringLiteral("ctrl+m"));
        keys(main, m);
    }
    QString described;
    EXPECT_TRUE(poll([&] {
        const auto preview = reader.find({}, {}, QStringLiteral("Scene preview"), 200);
        described = preview ? preview.info.description : preview.error;
        return described == QStringLiteral("3 markers; marker 3 selected");
    }, 5000)) << described.toStdString();
    EXPECT_TRUE(poll([&] { return focusedName() == QStringLiteral("Scene preview (filler)") ||
                                  focusedName().startsWith(QStringLiteral("Scene preview")); }, 3000))
        << focusedName().toStdString();

    // The words: Alt+W to the table; typing edits the current cell, Return
    // commits it.
    x.key(main, QStringLiteral("alt+w"));
    keys(main, {QStringLiteral("ctrl+Home"), QStringLiteral("Right")});
    const char *const english[] = {"chair", "table", "cup"};
    const char *const russian[] = {"стул", "стол", "чашка"};
    for (int k = 0; k < 3; ++k) {
        type(main, QString::fromLatin1(english[k]));
        x.key(main, QStringLiteral("Return"));
        x.key(main, QStringLiteral("Right"));
        type(main, QString::fromUtf8(russian[k]));
        x.key(main, QStringLiteral("Return"));
        keys(main, {QStringLiteral("Left"), QStringLiteral("Down")});
    }
    EXPECT_TRUE(poll([&] { return reader.find({}, QStringLiteral("table cell"), QStringLiteral("чашка"), 200); }, 5000))
        << "the Cyrillic word did not arrive";

    // Ctrl+S, then Try it (F5): the build, then Vocarama on it.
    x.key(main, QStringLiteral("ctrl+s"));
    x.key(main, QStringLiteral("F5"));
    EXPECT_TRUE(poll([&] { return vocaramaShowing() != 0; }, 180000)) << "Vocarama did not start";
    QFile file(folder + QStringLiteral("/project.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString json = QString::fromUtf8(file.readAll());
    for (const char *w : russian)
        EXPECT_TRUE(json.contains(QString::fromUtf8(w))) << w;
    for (const char *w : english)
        EXPECT_TRUE(json.contains(QString::fromUtf8(w))) << w;

    // Every control the keyboard reaches is named.
    QStringList unnamed, named;
    for (const AccessibleInfo &o : reader.list({}, {})) {
        if (!o.has("focusable") || o.role == QLatin1String("table cell") || o.role == QLatin1String("list item") ||
            o.role == QLatin1String("column header") || o.role == QLatin1String("menu item"))
            continue;
        if (o.name.trimmed().isEmpty())
            unnamed << o.role;
        else
            named << o.name.trimmed();
    }
    std::cout << "[ names ] " << named.join(QStringLiteral(" | ")).toStdString() << "\n";
    EXPECT_TRUE(unnamed.isEmpty()) << "controls without a name: " << unnamed.join(QStringLiteral(", ")).toStdString();
    for (const char *control : {"Topics", "Add topic", "Rename topic", "Remove topic", "Crop frame", "Scene preview", "Words",
                                "Record the word", "Play the word's sound", "Synthesize the word",
                                "Choose a sound file for the word"})
        EXPECT_TRUE(named.contains(QString::fromUtf8(control))) << "not among the named controls: " << control;

    // Quitting closes the studio and the Vocarama it started.
    x.key(main, QStringLiteral("ctrl+q"));
    EXPECT_TRUE(x.waitForExit(10000));
    const qint64 tried = vocarama_;
    EXPECT_TRUE(poll([&] { return tried > 0 && ::kill(pid_t(tried), 0) != 0; }, 5000)) << "Vocarama stayed";
}
