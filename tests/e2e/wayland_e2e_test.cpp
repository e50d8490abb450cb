// The program on Wayland (Weston, with QT_QPA_PLATFORM=wayland): the scene,
// quiz and dictionary windows stay above the main window they belong to when
// it is clicked, the frame around the pointed-at marker follows the pointer
// while a word plays and stays where the pointer rests after it, and a window
// brought forward by the program comes over another where the compositor has
// no xdg-activation (Weston 10 has none).

#include "context/config_reader.h"
#include "context/shared_state.h"
#include "core/text_input.h"
#include "scene/marker_placement.h"
#include "support/test_context.h"
#include "demo_installations.h"
#include "e2e_support.h"
#include "fixture_installation.h"
#include "weston_session.h"
#include "x_session.h"

#include <gtest/gtest.h>

namespace {

// Presses a key in whatever window of Weston has the keyboard.
void press(XSession &x, const QString &key)
{
    x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
    QThread::msleep(200);
}

// The window Weston draws its output into, for screenshots.
QString westonOutput(XSession &x)
{
    return QString::fromUtf8(x.run(QStringLiteral("xdotool"),
                                   {QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("^Weston Compositor$")}))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
        .value(0);
}

} // namespace

class WaylandE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (westonSocket().isEmpty())
            E2E_SKIP() << "no Wayland compositor (bin/test starts Weston)";
    }

    QProcessEnvironment wayland() const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), westonSocket());
        return env;
    }

    // Starts the program in `dir` and takes it through the greeting with the
    // keyboard (positions on Wayland are the compositor's to choose); the
    // main window once it shows.
    std::optional<WestonWindow> startAndGreet(XSession &x, const std::filesystem::path &dir, bool withSound)
    {
        // The pointer enters Weston's window (from the screen's corner outside
        // it): Weston follows it only from its entering, and keys go there.
        x.move(QPoint(1270, 1015));
        x.move(QPoint(600, 940));
        x.start(dir, withSound, {}, wayland());
        const qint64 pid = x.process().processId();
        if (!withSound) {
            if (!waitForWestonWindow(pid, QStringLiteral("Information"), 15000))
                return std::nullopt;
            QThread::msleep(300);
            press(x, QStringLiteral("Return"));
        }
        for (const char *title : {"Vocarama - Russian", "About"}) {
            if (!waitForWestonWindow(pid, QString::fromLatin1(title), 15000)) {
                ADD_FAILURE() << "no window " << title;
                return std::nullopt;
            }
            QThread::msleep(500);
            press(x, QStringLiteral("Return"));
        }
        auto main = waitForWestonWindow(pid, QStringLiteral("Vocarama"), 15000);
        QThread::msleep(500);
        return main ? westonWindow(pid, QStringLiteral("Vocarama")) : main;
    }

    // A click on the main window where no other window of the program
    // covers it: on its title bar or its aqua ground.
    void clickMainWhereItShows(XSession &x, const QString &output)
    {
        const qint64 pid = x.process().processId();
        const auto windows = westonWindows(pid);
        std::optional<WestonWindow> main;
        for (const WestonWindow &w : windows)
            if (w.title == QLatin1String("Vocarama"))
                main = w;
        ASSERT_TRUE(main && main->opaque);
        const QImage shot = x.screenshot(output);
        const auto free = [&](QPoint p) {
            for (const WestonWindow &w : windows)
                if (w.title != QLatin1String("Vocarama") && w.frame.adjusted(-2, -2, 2, 2).contains(p))
                    return false;
            return true;
        };
        for (int y = main->frame.top() + 8; y < main->opaque->top() - 6; y += 4)
            for (int x0 = main->frame.left() + 10; x0 < main->frame.right() - 90; x0 += 10)
                if (free({x0, y})) {
                    x.click({x0, y});
                    QThread::msleep(600);
                    return;
                }
        for (int y = main->opaque->top() + 30; y < main->opaque->bottom(); y += 4)
            for (int x0 = main->opaque->left(); x0 < main->opaque->right(); x0 += 4)
                if (free({x0, y}) && shot.pixelColor(x0, y) == QColor(0, 255, 255)) {
                    x.click({x0, y});
                    QThread::msleep(600);
                    return;
                }
        FAIL() << "the other windows cover the main window whole";
    }
};

TEST_F(WaylandE2E, AWindowBroughtForwardComesOverAnother)
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), westonSocket());
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(VOCARAMA_FRONT_PROBE), QStringList{});
    ASSERT_TRUE(probe.waitForStarted());
    const qint64 pid = probe.processId();
    const QString a = QStringLiteral("Front probe A"), b = QStringLiteral("Front probe B");
    ASSERT_TRUE(waitForWestonWindow(pid, a, 10000) && waitForWestonWindow(pid, b, 10000));
    QThread::msleep(300);
    ASSERT_TRUE(westonAbove(pid, b, a)) << "the window shown last is not on top";
    const auto ask = [&](const char *what) {
        probe.write(QByteArray(what) + '\n');
        const QByteArray want = QByteArray(what) + " done";
        QByteArray out;
        QElapsedTimer clock;
        clock.start();
        while (!out.contains(want) && clock.elapsed() < 10000 && probe.waitForReadyRead(200))
            out += probe.readAllStandardOutput();
        EXPECT_TRUE(out.contains(want)) << what;
        QThread::msleep(500);
    };
    // What any program asks for does nothing here: the compositor has no
    // xdg-activation.
    ask("ask");
    EXPECT_TRUE(westonAbove(pid, b, a)) << "the compositor raised a window on request (has it xdg-activation now?)";
    // The program's own call brings it forward all the same.
    ask("front");
    EXPECT_TRUE(westonAbove(pid, a, b)) << "the window brought forward stayed behind";
    probe.write("quit\n");
    EXPECT_TRUE(probe.waitForFinished(5000));
}

TEST_F(WaylandE2E, SceneQuizAndDictionaryStayAboveTheMainWindowClicked)
{
    const std::filesystem::path dir = demoDir() / "Span";
    Vx1Basic config;
    ASSERT_NO_THROW(ReadConfig(TextInput(dir / kConfigFileName, kConfigFileName), nullptr, config));
    const QString dictionary = QString::fromStdString(config.DictListCount == 2 ? config.DictPairSecond[1].str()
                                                                                 : config.DictTitles[1].str());
    const QString mainTitle = QStringLiteral("Vocarama");
    XSession x(westonXDisplay());
    const auto main = startAndGreet(x, dir, soundServer());
    ASSERT_TRUE(main && main->opaque) << "no main window";
    const qint64 pid = x.process().processId();
    const QString output = westonOutput(x);
    ASSERT_FALSE(output.isEmpty());
    const QRect client = *main->opaque;
    const int menuBar = client.height() - 443;
    ASSERT_GT(menuBar, 0);

    // The dictionary from the first item of the first menu.
    x.click(client.topLeft() + QPoint(30, menuBar / 2));
    QThread::msleep(500);
    press(x, QStringLiteral("Down"));
    press(x, QStringLiteral("Return"));
    ASSERT_TRUE(waitForWestonWindow(pid, dictionary, 10000)) << "no dictionary " << dictionary.toStdString();
    QThread::msleep(500);
    EXPECT_TRUE(westonAbove(pid, dictionary, mainTitle));
    clickMainWhereItShows(x, output);
    EXPECT_TRUE(westonAbove(pid, dictionary, mainTitle)) << "the main window clicked went over the dictionary";

    // A topic whose button shows.
    std::optional<QPoint> topic;
    const auto dict = westonWindow(pid, dictionary);
    ASSERT_TRUE(dict.has_value());
    for (int row = 0; row < 10 && !topic; ++row)
        for (int column : {54, 334}) {
            const QPoint p = client.topLeft() + QPoint(column + 116, menuBar + 6 + 20 + 42 * row);
            if (!topic && !dict->frame.contains(p))
                topic = p;
        }
    ASSERT_TRUE(topic.has_value()) << "the dictionary covers every topic button";
    x.click(*topic);
    ASSERT_TRUE(waitForWestonWindow(pid, QStringLiteral("Vocarama - Scene"), 10000)) << "no scene";
    QThread::msleep(800);
    EXPECT_TRUE(westonAbove(pid, QStringLiteral("Vocarama - Scene"), mainTitle));
    clickMainWhereItShows(x, output);
    EXPECT_TRUE(westonAbove(pid, QStringLiteral("Vocarama - Scene"), mainTitle))
        << "the main window clicked went over the scene";
    EXPECT_TRUE(westonAbove(pid, dictionary, mainTitle)) << "the main window clicked went over the dictionary";

    // The scene's Quiz button.
    const auto scene = westonWindow(pid, QStringLiteral("Vocarama - Scene"));
    ASSERT_TRUE(scene.has_value());
    const QRect sceneClient = clientArea(*scene, QSize(622, 443));
    x.click(sceneClient.topLeft() + QPoint(526 + 46, 317 + 48 + 12));
    ASSERT_TRUE(waitForWestonWindow(pid, QStringLiteral("QuizForm"), 10000)) << "no quiz";
    QThread::msleep(800);
    EXPECT_TRUE(westonAbove(pid, QStringLiteral("QuizForm"), mainTitle));
    clickMainWhereItShows(x, output);
    EXPECT_TRUE(westonAbove(pid, QStringLiteral("QuizForm"), mainTitle)) << "the main window clicked went over the quiz";
}

TEST_F(WaylandE2E, TheFrameFollowsThePointerDuringAWordAndStaysAfterIt)
{
    if (!soundServer())
        E2E_SKIP() << "no sound server: nothing plays (bin/test starts one)";
    TempInstall dir;
    writeInstallation(dir);
    XSession x(westonXDisplay());
    const auto main = startAndGreet(x, dir.path(), true);
    ASSERT_TRUE(main && main->opaque) << "no main window";
    const qint64 pid = x.process().processId();
    const QString output = westonOutput(x);
    const QRect client = *main->opaque;
    const int menuBar = client.height() - 443;
    x.click(client.topLeft() + QPoint(54 + 200, menuBar + 6 + 20));
    ASSERT_TRUE(waitForWestonWindow(pid, QStringLiteral("Vocarama - Scene"), 10000)) << "no scene";
    QThread::msleep(800);
    const auto scene = westonWindow(pid, QStringLiteral("Vocarama - Scene"));
    ASSERT_TRUE(scene.has_value());
    const QPoint origin = clientArea(*scene, QSize(622, 443)).topLeft();

    const int xs[] = {100, 320, 500}, ys[] = {150, 120, 80};
    QPoint markers[3];
    for (int r = 0; r < 3; ++r) {
        const MarkerPlace place = PlaceMarker(xs[r], ys[r], 622, 443);
        markers[r] = origin + QPoint(place.left, place.top);
    }
    // The frame's left edge beside a marker: the picture's colour while no
    // frame is there.
    const auto framedAt = [&](int r) {
        return [&, r](const QImage &s) {
            const QPoint edge = markers[r] - QPoint(4, 4);
            const QColor picture = QColor::fromRgb(kPictureColours[(edge.x() - origin.x() - 2) * 4 / 618]);
            int other = 0;
            for (int y = 0; y < 22; ++y)
                if (!nearColour(s.pixelColor(edge.x(), edge.y() + y), picture, 8))
                    ++other;
            return other > 15;
        };
    };
    x.move(markers[0] + QPoint(12, 12));
    x.move(markers[1] + QPoint(12, 12));
    ASSERT_FALSE(framedAt(2)(x.screenshot(output))) << "a frame beside marker 3 before any move";

    // Marker 2's three-second word; meanwhile the pointer onto marker 3.
    x.click(markers[1] + QPoint(12, 12));
    ASSERT_TRUE(waitForPlaying(x, true, 3000)) << "marker 2 is not heard";
    x.move(markers[2] + QPoint(10, 10));
    x.move(markers[2] + QPoint(12, 12));
    const QImage during = settledShot(x, output, framedAt(2), 2000);
    const bool stillPlaying = programPlays(x);
    EXPECT_TRUE(framedAt(2)(during)) << "no frame beside marker 3 during the word";
    EXPECT_FALSE(framedAt(1)(during)) << "the frame stayed on the pressed marker";
    EXPECT_TRUE(stillPlaying) << "the word ended before the frame was seen";

    // After the word, the frame stays where the pointer rests.
    EXPECT_TRUE(waitForPlaying(x, false, 6000));
    QThread::msleep(500);
    const QImage after = x.screenshot(output);
    EXPECT_TRUE(framedAt(2)(after)) << "no frame beside marker 3 after the word";
    EXPECT_FALSE(framedAt(1)(after)) << "the frame went back to the pressed marker";
}
