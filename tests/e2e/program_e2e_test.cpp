#include "scene/marker_placement.h"
#include "support/test_context.h"
#include "e2e_support.h"
#include "fixture_installation.h"
#include "x_session.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

class ProgramE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (XSession::display().isEmpty())
            GTEST_SKIP() << "no X server for end-to-end tests (bin/test starts one)";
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
