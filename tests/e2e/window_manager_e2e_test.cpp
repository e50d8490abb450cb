// The program under a window manager (openbox on the test services' second X
// server): the scene window has a title bar with its caption and no buttons,
// every window stays above the main window it belongs to, a dictionary
// chosen again comes to the front, and a scene opened at the start (--topic)
// comes over the main window.

#include "context/config_reader.h"
#include "context/shared_state.h"
#include "core/text_input.h"
#include "demo_installations.h"
#include "e2e_support.h"
#include "fixture_installation.h"
#include "support/test_context.h"
#include "x_session.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString wmDisplay()
{
    return qEnvironmentVariable("VOCARAMA_WM_DISPLAY");
}

// What the window manager says of a window: one property.
QString property(XSession &x, const QString &window, const QString &name)
{
    return QString::fromUtf8(x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, name})).trimmed();
}

// The numbers of a CARDINAL or WINDOW property, hex ids as decimal strings.
QStringList numbers(const QString &prop)
{
    QStringList out;
    const qsizetype eq = prop.indexOf(QLatin1Char('='));
    const qsizetype hash = prop.indexOf(QLatin1Char('#'));
    const QString values = prop.mid(std::max(eq, hash) + 1);
    for (QString v : values.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        v = v.trimmed();
        bool ok = false;
        const qulonglong n = v.startsWith(QStringLiteral("0x")) ? v.mid(2).toULongLong(&ok, 16) : v.toULongLong(&ok);
        if (ok)
            out << QString::number(n);
    }
    return out;
}

// The program's top-level windows as the window manager stacks them, the
// bottom one first.
QStringList stacking(XSession &x)
{
    return numbers(QString::fromUtf8(
        x.run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")})));
}

// The window's frame on the screen: its client area and the frame's extents.
QRect frameOf(XSession &x, const QString &window)
{
    const QStringList e = numbers(property(x, window, QStringLiteral("_NET_FRAME_EXTENTS")));
    const QRect client = x.geometry(window);
    if (e.size() != 4)
        return client;
    return client.adjusted(-e[0].toInt(), -e[2].toInt(), e[1].toInt(), e[3].toInt());
}

// A picture of the window with the window manager's frame around it.
QImage frameShot(XSession &x, const QString &window)
{
    QProcess xwd;
    QProcess convert;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), wmDisplay());
    xwd.setProcessEnvironment(env);
    xwd.setStandardOutputProcess(&convert);
    // The frame is the window the window manager put the window in.
    const QString tree = QString::fromUtf8(x.run(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), window}));
    const QRegularExpressionMatch parent = QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-f]+)")).match(tree);
    xwd.start(QStringLiteral("xwd"), {QStringLiteral("-id"), parent.captured(1), QStringLiteral("-silent")});
    convert.start(QStringLiteral("/usr/bin/convert"), {QStringLiteral("xwd:-"), QStringLiteral("png:-")});
    xwd.waitForFinished(10000);
    convert.waitForFinished(10000);
    return QImage::fromData(convert.readAllStandardOutput(), "PNG");
}

// Whether `upper` is stacked above `lower`.
bool above(XSession &x, const QString &upper, const QString &lower)
{
    const QStringList order = stacking(x);
    return order.contains(upper) && order.contains(lower) && order.indexOf(upper) > order.indexOf(lower);
}

} // namespace

class WindowManagerE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (wmDisplay().isEmpty())
            E2E_SKIP() << "no X server with a window manager (bin/test starts one with openbox)";
    }
};

TEST_F(WindowManagerE2E, TheSceneHasItsTitleBarAndStaysAboveTheMainWindowClicked)
{
    TempInstall dir;
    writeInstallation(dir);
    XSession x(wmDisplay());
    x.start(dir.path(), soundServer());
    passSoundMessage(x, soundServer());
    passGreeting(x);
    auto main = x.waitForWindow(QStringLiteral("Vocarama"), 10000);
    ASSERT_TRUE(main.has_value());
    QThread::msleep(500);
    const QRect mainRect = x.geometry(*main);
    const int clientTop = mainRect.height() - 443;
    x.click(mainRect.topLeft() + QPoint(54 + 200, clientTop + 6 + 20));
    auto scene = x.waitForWindow(QStringLiteral("Vocarama - Scene"), 10000);
    ASSERT_TRUE(scene.has_value());
    QThread::msleep(500);

    // It belongs to the main window, and has a title bar (the window
    // manager's frame, above the client area) but no buttons and no size to
    // change: it can be moved, and nothing else.
    EXPECT_EQ(numbers(property(x, *scene, QStringLiteral("WM_TRANSIENT_FOR"))), QStringList{*main});
    const QStringList extents = numbers(property(x, *scene, QStringLiteral("_NET_FRAME_EXTENTS")));
    ASSERT_EQ(extents.size(), 4) << property(x, *scene, QStringLiteral("_NET_FRAME_EXTENTS")).toStdString();
    EXPECT_GE(extents[2].toInt(), 12) << "no title bar";
    // The window asks for no close, minimise or maximise function (Motif
    // hints: flags, functions, decorations, ...), which takes those buttons
    // away under window managers that follow the hints; openbox keeps its
    // close and minimise buttons whatever a window asks.
    const QStringList motif = numbers(property(x, *scene, QStringLiteral("_MOTIF_WM_HINTS")));
    ASSERT_GE(motif.size(), 3) << property(x, *scene, QStringLiteral("_MOTIF_WM_HINTS")).toStdString();
    constexpr unsigned kFunctionsGiven = 0x1, kAll = 0x1, kMove = 0x4, kMinimise = 0x8, kMaximise = 0x10, kClose = 0x20;
    EXPECT_TRUE(motif[0].toUInt() & kFunctionsGiven);
    EXPECT_TRUE(motif[1].toUInt() & kMove);
    EXPECT_EQ(motif[1].toUInt() & (kAll | kMinimise | kMaximise | kClose), 0u) << "functions " << motif[1].toStdString();
    const QString actions = property(x, *scene, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
    EXPECT_TRUE(actions.contains(QStringLiteral("_NET_WM_ACTION_MOVE"))) << actions.toStdString();
    for (const char *action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        EXPECT_FALSE(actions.contains(QString::fromLatin1(action))) << action << " in " << actions.toStdString();
    EXPECT_EQ(x.geometry(*scene).size(), QSize(622, 443));
    // The title bar shows the caption: the window manager's name for it, and
    // text drawn across the bar (more than its plain colours).
    EXPECT_TRUE(property(x, *scene, QStringLiteral("_NET_WM_NAME")).endsWith(QStringLiteral("\"Vocarama - Scene\"")));
    const QRect sceneFrame = frameOf(x, *scene);
    const QImage framed = frameShot(x, *scene);
    ASSERT_EQ(framed.size(), sceneFrame.size());
    QSet<QRgb> titleColours;
    for (int px = 4; px < framed.width() - 4; ++px)
        for (int py = 2; py < extents[2].toInt() - 2; ++py)
            titleColours.insert(framed.pixel(px, py));
    EXPECT_GT(titleColours.size(), 4) << "nothing written in the title bar";

    // A click on the main window where it shows beside the scene: the window
    // manager raises the main window, and the scene stays above it.
    const QRect mainFrame = frameOf(x, *main);
    std::optional<QPoint> strip;
    for (int py = mainFrame.top() + 2; py < mainFrame.bottom() && !strip; py += 2)
        for (int px = mainFrame.left() + 40; px < mainFrame.right() - 40 && !strip; px += 20)
            if (!sceneFrame.contains(QPoint(px, py)) && py < mainRect.top() - 3)
                strip = QPoint(px, py);
    for (int py = mainFrame.bottom() - 1; py > mainFrame.top() && !strip; --py)
        for (int px = mainFrame.left() + 40; px < mainFrame.right() - 40 && !strip; px += 20)
            if (!sceneFrame.contains(QPoint(px, py)))
                strip = QPoint(px, py);
    ASSERT_TRUE(strip.has_value()) << "the scene covers the main window whole";
    EXPECT_TRUE(above(x, *scene, *main)) << "the scene opened below the main window";
    x.click(*strip);
    QThread::msleep(500);
    EXPECT_TRUE(above(x, *scene, *main)) << "the main window clicked at " << strip->x() << "," << strip->y()
                                         << " went over the scene";
    const QImage after = x.screenshot(*scene);
    for (int stripe = 0; stripe < 4; ++stripe)
        EXPECT_EQ(after.pixelColor(QPoint(2 + stripe * 618 / 4 + 30, 2 + 280)),
                  QColor::fromRgb(kPictureColours[stripe]))
            << "the scene's picture is hidden, stripe " << stripe;
}

TEST_F(WindowManagerE2E, TheDictionaryChosenAgainComesToTheFront)
{
    const std::filesystem::path dir = demoDir() / "Span";
    Vx1Basic config;
    ASSERT_NO_THROW(ReadConfig(TextInput(dir / kConfigFileName, kConfigFileName), nullptr, config));
    const QString caption = QString::fromStdString(config.DictListCount == 2 ? config.DictPairSecond[1].str()
                                                                              : config.DictTitles[1].str());
    XSession x(wmDisplay());
    x.start(dir, soundServer());
    passSoundMessage(x, soundServer());
    passGreeting(x);
    auto main = x.waitForWindow(QStringLiteral("Vocarama"), 10000);
    ASSERT_TRUE(main.has_value());
    QThread::msleep(500);

    // The first item of the first menu, with the keyboard.
    const auto chooseDictionary = [&] {
        x.key(*main, QStringLiteral("F10"));
        QThread::msleep(400);
        x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
        x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    };
    chooseDictionary();
    auto dictionary = x.waitForWindow(caption, 10000);
    ASSERT_TRUE(dictionary.has_value()) << "no dictionary window titled " << caption.toStdString();
    QThread::msleep(300);
    EXPECT_EQ(numbers(property(x, *dictionary, QStringLiteral("WM_TRANSIENT_FOR"))), QStringList{*main});

    // A topic's scene opens over it.
    const QRect mainRect = x.geometry(*main);
    x.key(*main, QStringLiteral("space"));
    auto scene = x.waitForWindow(QStringLiteral("Vocarama - Scene"), 10000);
    ASSERT_TRUE(scene.has_value());
    QThread::msleep(500);
    ASSERT_TRUE(above(x, *scene, *dictionary)) << "the scene did not open over the dictionary";
    EXPECT_TRUE(above(x, *dictionary, *main));
    (void)mainRect;

    // Chosen again, the dictionary comes over the scene.
    chooseDictionary();
    bool front = false;
    for (int i = 0; i < 30 && !front; ++i) {
        QThread::msleep(100);
        front = above(x, *dictionary, *scene);
    }
    EXPECT_TRUE(front) << "the dictionary chosen again stayed behind the scene";
    EXPECT_EQ(x.windows(caption).size(), 1);
}

// Started on a topic, the program greets nobody: the main window comes, and
// the topic's scene opens over it, as if its button had been pressed; the
// window manager keeps the scene above the main window it belongs to.
TEST_F(WindowManagerE2E, StartedOnATopicTheSceneOpensOverTheMainWindow)
{
    TempInstall dir;
    writeInstallation(dir);
    XSession x(wmDisplay());
    x.start(dir.path(), soundServer(), {QStringLiteral("--topic"), QStringLiteral("1")});
    passSoundMessage(x, soundServer());
    auto scene = x.waitForWindow(QStringLiteral("Vocarama - Scene"), 15000);
    ASSERT_TRUE(scene.has_value()) << "no scene window";
    auto main = x.waitForWindow(QStringLiteral("Vocarama"), 5000);
    ASSERT_TRUE(main.has_value()) << "no main window";
    EXPECT_TRUE(x.windows(QStringLiteral("Vocarama - Russian")).isEmpty()) << "the cover came";
    EXPECT_TRUE(x.windows(QStringLiteral("About")).isEmpty()) << "the About window came";
    EXPECT_EQ(numbers(property(x, *scene, QStringLiteral("WM_TRANSIENT_FOR"))), QStringList{*main});
    EXPECT_TRUE(poll([&] { return above(x, *scene, *main); }, 3000)) << "the scene opened below the main window";
    // The topic's own scene: its picture's four stripes.
    const QImage shot = settledShot(x, *scene, [](const QImage &s) {
        return s.pixelColor(2 + 30, 2 + 280) == QColor::fromRgb(kPictureColours[0]);
    });
    for (int stripe = 0; stripe < 4; ++stripe)
        EXPECT_EQ(shot.pixelColor(QPoint(2 + stripe * 618 / 4 + 30, 2 + 280)), QColor::fromRgb(kPictureColours[stripe]))
            << "stripe " << stripe;
    // Nothing greets later either.
    QThread::msleep(500);
    EXPECT_TRUE(x.windows(QStringLiteral("Vocarama - Russian")).isEmpty()) << "the cover came";
    EXPECT_TRUE(x.windows(QStringLiteral("About")).isEmpty()) << "the About window came";
}
