#include "scene/marker_placement.h"
#include "support/test_context.h"
#include "e2e_support.h"
#include "fixture_installation.h"
#include "x_session.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>

class ProgramE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (XSession::display().isEmpty())
            E2E_SKIP() << "no X server for end-to-end tests (bin/test starts one)";
    }
};

TEST_F(ProgramE2E, TopicSceneWordAndExit)
{
    TempInstall dir;
    writeInstallation(dir);
    XSession x;
    x.start(dir.path(), soundServer());
    passSoundMessage(x, soundServer());
    passGreeting(x, {coverPicture(), soundServer(), soundServer()});
    auto main = x.waitForWindow(QStringLiteral("Vocarama"), 10000);
    ASSERT_TRUE(main.has_value());
    QThread::msleep(300);
    const QRect mainRect = x.geometry(*main);
    ASSERT_EQ(mainRect.width(), 622);
    const int clientTop = mainRect.height() - 443; // below the menu bar
    QImage shot = settledShot(x, *main, [&](const QImage &s) {
        return hasColour(s, QRect(54, clientTop + 6, 232, 40), QColor(255, 0, 0));
    });
    // Aqua client area, the first button with its red symbol, an empty second column.
    EXPECT_EQ(shot.pixelColor(10, clientTop + 300), QColor(0, 255, 255));
    EXPECT_TRUE(hasColour(shot, QRect(54, clientTop + 6, 232, 40), QColor(255, 0, 0)));
    EXPECT_FALSE(hasColour(shot, QRect(334, clientTop + 6, 232, 40), QColor(255, 0, 0)));

    // The first topic opens its scene.
    x.click(mainRect.topLeft() + QPoint(54 + 200, clientTop + 6 + 20));
    auto scene = x.waitForWindow(QStringLiteral("Vocarama - Scene"), 10000);
    ASSERT_TRUE(scene.has_value());
    QThread::msleep(400);
    const QRect sceneRect = x.geometry(*scene);
    ASSERT_EQ(sceneRect.size(), QSize(622, 443));
    shot = settledShot(x, *scene, [](const QImage &s) {
        return s.pixelColor(2 + 30, 2 + 280) == QColor::fromRgb(kPictureColours[0]) &&
               s.pixelColor(2 + 3 * 618 / 4 + 30, 2 + 280) == QColor::fromRgb(kPictureColours[3]);
    });
    // The picture's four vertical stripes, stretched over 618 pixels.
    for (int stripe = 0; stripe < 4; ++stripe)
        EXPECT_EQ(shot.pixelColor(2 + stripe * 618 / 4 + 30, 2 + 280), QColor::fromRgb(kPictureColours[stripe]))
            << stripe;
    // White figures on each marker.
    const int xs[] = {100, 320, 500}, ys[] = {150, 120, 80};
    QPoint markers[3];
    for (int r = 0; r < 3; ++r) {
        const MarkerPlace place = PlaceMarker(xs[r], ys[r], 622, 443);
        markers[r] = QPoint(place.left, place.top);
        EXPECT_TRUE(hasColour(shot, QRect(markers[r], QSize(24, 24)), Qt::white)) << r + 1;
    }

    // Pressing marker 2 shows its words in the output boxes, already while
    // its three-second recording plays (the window is busy playing then).
    const QRect english(2 + 6, 317 + 6, 500, 50);
    const int before = darkPixels(shot, english);
    x.click(sceneRect.topLeft() + markers[1] + QPoint(12, 12));
    QThread::msleep(700);
    shot = settledShot(x, *scene, [&](const QImage &s) { return darkPixels(s, english) > before + 50; }, 1500);
    EXPECT_GT(darkPixels(shot, english), before + 50);
    if (soundServer())
        QThread::msleep(2500); // the end of the recording

    // Exit asks, and OK ends the program with exit code 1.
    x.click(sceneRect.topLeft() + QPoint(2 + 526 + 46, 317 + 96 + 12));
    auto question = x.waitForWindow(QStringLiteral("Vocarama"), 10000, {*main});
    ASSERT_TRUE(question.has_value());
    x.key(*question, QStringLiteral("Return"));
    ASSERT_TRUE(x.waitForExit(10000));
    EXPECT_EQ(x.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(x.process().exitCode(), 1);
}

TEST_F(ProgramE2E, MissingConfigurationShowsItsErrorThenAboutAloneThenAnEmptyWindow)
{
    TempInstall dir;
    XSession x;
    // Named on the command line, the directory is used though it holds no
    // configuration, even where a demo edition is installed.
    x.start(dir.path(), false, {QString::fromStdString(dir.path().string())});
    auto box = x.waitForWindow(QStringLiteral("Vocarama"), 10000);
    ASSERT_TRUE(box.has_value());
    // The error comes before the main window shows: it is the only window.
    QThread::msleep(300);
    EXPECT_EQ(x.windows(QStringLiteral("Vocarama")).size(), 1);
    x.key(*box, QStringLiteral("Return"));
    passSoundMessage(x, false);
    // No cover picture is named: the About window comes on its own.
    auto pictureBox = x.waitForWindow(QStringLiteral("Vocarama"), 10000, {*box});
    ASSERT_TRUE(pictureBox.has_value());
    EXPECT_TRUE(x.windows(QStringLiteral("Vocarama - Russian")).isEmpty());
    x.key(*pictureBox, QStringLiteral("Return"));
    auto about = x.waitForWindow(QStringLiteral("About"), 10000);
    ASSERT_TRUE(about.has_value());
    EXPECT_TRUE(x.windows(QStringLiteral("Vocarama - Russian")).isEmpty());
    x.key(*about, QStringLiteral("Return"));
    auto main = x.waitForWindow(QStringLiteral("Vocarama"), 10000, {*box, *pictureBox});
    ASSERT_TRUE(main.has_value());
    const QRect rect = x.geometry(*main);
    const QPoint firstButton(54 + 100, rect.height() - 443 + 6 + 20);
    const QImage shot = settledShot(x, *main, [&](const QImage &s) { return s.pixelColor(firstButton) == QColor(0, 255, 255); });
    // No topic buttons: the client area is aqua where the first button would be.
    EXPECT_EQ(shot.pixelColor(firstButton), QColor(0, 255, 255));
    EXPECT_EQ(x.process().state(), QProcess::Running);
}

TEST_F(ProgramE2E, OutsideAnInstallationTheInstalledDemoEditionOpens)
{
    TempInstall demo;
    writeInstallation(demo);
    TempInstall data; // a desktop data directory holding the demo
    std::filesystem::create_directories(data.path() / "share/vocarama/demo");
    std::filesystem::create_directory_symlink(demo.path(), data.path() / "share/vocarama/demo/ENGLISH");
    TempInstall empty;
    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString((data.path() / "home").string()));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), QString::fromStdString((data.path() / "share").string()));
    XSession x;
    x.start(empty.path(), false, {}, env);
    passSoundMessage(x, false);
    passGreeting(x);
    auto main = x.waitForWindow(QStringLiteral("Vocarama"), 10000);
    ASSERT_TRUE(main.has_value());
    const int clientTop = x.geometry(*main).height() - 443;
    const QImage shot = settledShot(x, *main, [&](const QImage &s) {
        return hasColour(s, QRect(54, clientTop + 6, 232, 40), QColor(255, 0, 0));
    });
    // The demo's first topic button with its red symbol.
    EXPECT_TRUE(hasColour(shot, QRect(54, clientTop + 6, 232, 40), QColor(255, 0, 0)));
}

namespace {

// A window manager on the test display for one test: openbox, which frames
// every window and tells each its frame (_NET_FRAME_EXTENTS). Stopped, and
// the windows given back unframed, when it goes.
class WindowManager {
public:
    // Empty when it runs, else why not.
    QString start()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            return QStringLiteral("openbox is missing (tools/install-deps installs it)");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), XSession::display());
        env.insert(QStringLiteral("HOME"), QString::fromStdString(home_.path().string()));
        wm_.setProcessEnvironment(env);
        wm_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        wm_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!wm_.waitForStarted(5000))
            return QStringLiteral("openbox did not start");
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            // The root names the manager's own window, which is named for it
            // (a manager gone before may have left the root's property behind).
            const QByteArray check =
                x_.run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            const qsizetype hash = check.indexOf('#');
            if (hash >= 0) {
                const QString id = QString::fromLatin1(check.mid(hash + 1).trimmed());
                if (x_.run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_NAME")})
                        .contains("Openbox"))
                    return {};
            }
            QThread::msleep(50);
        }
        return QStringLiteral("openbox did not take the display");
    }
    ~WindowManager()
    {
        if (wm_.state() == QProcess::NotRunning)
            return;
        wm_.terminate();
        if (!wm_.waitForFinished(5000)) {
            wm_.kill();
            wm_.waitForFinished();
        }
    }

private:
    TempInstall home_;
    XSession x_;
    QProcess wm_;
};

// Numbers of an xprop line such as "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 24, 4".
QList<int> cardinals(const QByteArray &line)
{
    QList<int> values;
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return values;
    for (const QByteArray &part : line.mid(eq + 1).split(','))
        values << part.trimmed().toInt();
    return values;
}

} // namespace

// Under a window manager the cover window is 389 x 434 pixels outside, its
// frame included; the client area is what the frame leaves.
TEST_F(ProgramE2E, CoverOuterSizeUnderAWindowManager)
{
    WindowManager wm;
    const QString problem = wm.start();
    if (!problem.isEmpty())
        E2E_SKIP() << problem.toStdString();
    TempInstall dir;
    writeInstallation(dir);
    XSession x;
    x.start(dir.path(), false);
    passSoundMessage(x, false);
    auto cover = x.waitForWindow(QStringLiteral("Vocarama - Russian"), 15000);
    ASSERT_TRUE(cover.has_value()) << "no cover window";
    QList<int> frame;
    QSize client, outer;
    QElapsedTimer clock;
    clock.start();
    do {
        frame = cardinals(
            x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), *cover, QStringLiteral("_NET_FRAME_EXTENTS")}));
        client = x.geometry(*cover).size();
        if (frame.size() == 4)
            outer = client + QSize(frame[0] + frame[1], frame[2] + frame[3]);
        if (outer == QSize(389, 434))
            break;
        QThread::msleep(100);
    } while (clock.elapsed() < 5000);
    ASSERT_EQ(frame.size(), 4) << "the window manager tells no frame";
    std::cout << "[ frame ] left, right, top, bottom: " << frame[0] << ", " << frame[1] << ", " << frame[2] << ", "
              << frame[3] << "; client " << client.width() << " x " << client.height() << "\n";
    EXPECT_GT(frame[2], 0) << "no title bar";
    EXPECT_EQ(outer, QSize(389, 434));
    EXPECT_EQ(client, QSize(389 - frame[0] - frame[1], 434 - frame[2] - frame[3]));
    x.process().kill();
    x.process().waitForFinished();
}
