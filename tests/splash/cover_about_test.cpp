/*
 * Tests the two greeting windows: the cover, with its picture and recording, and the About window.
 * They are checked first by their layout, then as a Program shows them before its main window.
 * Start builds an installation whose configuration names the cover files, gives the context fake
 * media players and keeps each one it makes; create then builds the Program. showMainWindow stands
 * in for the learner: a timer presses the OK button of each modal window and records its name,
 * whether the main window is on screen, and the calls the cover's player has had by then.
 */
#include "app/program.h"
#include "mainwindow/vx1_cover.h"
#include "splash/centred_picture.h"
#include "splash/cover_pic.h"
#include "widgets/picture_button.h"
#include "splash/preview_form.h"
#include "support/fake_media_player.h"
#include "support/test_context.h"

#include <QApplication>
#include <QBuffer>
#include <QFrame>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// A picture of two halves: red on the left, blue on the right.
QImage halves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, QColor(220, 20, 20));
    // The right fill takes width - width/2, so an odd width still covers every column.
    painter.fillRect(width / 2, 0, width - width / 2, height, QColor(20, 20, 220));
    return image;
}

std::string jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Quality 95 keeps the colours close, but JPEG is lossy, which is why near is used to compare
    // pixels.
    writer.setQuality(95);
    EXPECT_TRUE(writer.write(image));
    return bytes.toStdString();
}

bool near(QColor a, QColor b)
{
    // Each channel must be within 15 of the other.
    return std::abs(a.red() - b.red()) < 16 && std::abs(a.green() - b.green()) < 16 &&
           std::abs(a.blue() - b.blue()) < 16;
}

// What the learner found in each modal window, and the button pressed there.
struct Greeting {
    std::string window;
    bool mainOnScreen; // the main window's native window is shown
    std::vector<std::string> coverCalls; // the cover's media player at that moment
};

// A program in an installation whose configuration names the cover picture
// and recording; media players are fakes.
struct Start {
    TempInstall dir;
    std::unique_ptr<AppContext> ctx;
    std::vector<FakeMediaPlayer *> players;
    std::unique_ptr<Program> program;
    std::vector<Greeting> greetings;

    explicit Start(const std::string &picture = "cover.jpg", const std::string &sound = "cover.wav")
    {
        // The third line names the picture and the fourth the recording, as the defaults cover.jpg
        // and cover.wav show.
        dir.writeLines("SceneTi", {"0", "0 topics", picture, sound, "0", "Span", "", "", "0", "0"});
        ctx = contextIn(dir);
        ctx->services.soundDeviceWorks = [] { return true; };
        // Every player the program asks for is a fake 22050 samples long, kept in players. The
        // lambda captures this, so the Start must not move while the program lives.
        ctx->services.makeMediaPlayer = [this] {
            auto fake = std::make_unique<FakeMediaPlayer>();
            fake->fileLength = 22050;
            players.push_back(fake.get());
            return fake;
        };
    }
    void create()
    {
        program = std::make_unique<Program>(*ctx);
        // The message after << is evaluated only when the expectation fails, so shown[0] exists
        // whenever it is read.
        EXPECT_TRUE(messagesOf(*ctx).shown.empty()) << messagesOf(*ctx).shown[0].text.toStdString();
    }
    // The casts rely on the program keeping the cover at index 4 and the About window at index 5.
    TCoverPic &cover() { return *static_cast<TCoverPic *>(program->windows()[4]); }
    TPreviewForm &about() { return *static_cast<TPreviewForm *>(program->windows()[5]); }
    // The cover's player came from makeMediaPlayer, so it is one of the fakes.
    FakeMediaPlayer &coverPlayer() { return *static_cast<FakeMediaPlayer *>(cover().mediaPlayer()); }

    // Shows the main window as the program does, pressing the button of each
    // modal window that comes up.
    void showMainWindow()
    {
        QTimer learner;
        QWidget *pressed = nullptr;
        QObject::connect(&learner, &QTimer::timeout, [&] {
            // A modal window runs its own event loop, so the timer keeps firing while one is open.
            QWidget *modal = QApplication::activeModalWidget();
            // Remembering the last window pressed keeps a window that is still closing from being
            // counted twice.
            if (!modal || modal == pressed)
                return;
            pressed = modal;
            const QWindow *main = program->mainWindow().windowHandle();
            // The cover's calls are copied at the moment each window comes up, so later calls do
            // not change what was seen.
            greetings.push_back({modal->objectName().toStdString(), main && main->isVisible(), coverPlayer().calls});
            if (auto *button = modal->findChild<QPushButton *>(QStringLiteral("OKButton")))
                button->click();
        });
        learner.start(10);
        // The tests read greetings as soon as this returns, so the modal windows must come up and
        // be dismissed inside show.
        program->mainWindow().show();
    }
    std::vector<std::string> windowsSeen() const
    {
        std::vector<std::string> out;
        for (const Greeting &g : greetings)
            out.push_back(g.window);
        return out;
    }
    std::string soundPath() const { return (dir.path() / "cover.wav").string(); }
    QImage coverPicture() { return cover().findChild<CentredPicture *>(QStringLiteral("Image1"))->picture(); }
};

} // namespace

TEST(CoverWindow, Design)
{
    TempInstall dir;
    auto ctx = contextIn(dir);
    TCoverPic cover(*ctx);
    EXPECT_EQ(cover.windowTitle(), QStringLiteral("Vocarama - Russian"));
    EXPECT_EQ(cover.size(), QSize(389, 434));
    auto *panel = cover.findChild<QFrame *>(QStringLiteral("Panel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(18, 10, 352, 343));
    auto *image = cover.findChild<CentredPicture *>(QStringLiteral("Image1"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->parentWidget(), panel);
    EXPECT_EQ(image->geometry(), QRect(15, 14, 324, 204));
    // The design's own picture until the cover is loaded.
    EXPECT_EQ(image->picture().size(), QSize(324, 204));
    auto *name = cover.findChild<QLabel *>(QStringLiteral("ProductName"));
    auto *version = cover.findChild<QLabel *>(QStringLiteral("Version"));
    ASSERT_TRUE(name && version);
    EXPECT_EQ(name->text(), QStringLiteral("Vocarama"));
    EXPECT_EQ(name->pos(), QPoint(28, 230));
    EXPECT_EQ(name->palette().color(QPalette::WindowText), QColor(0, 128, 128));
    EXPECT_EQ(version->text(), QStringLiteral("v1.1"));
    EXPECT_EQ(version->pos(), QPoint(54, 260));
    auto *button = cover.findChild<PictureButton *>(QStringLiteral("OKButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("    Click Here"));
    EXPECT_EQ(button->geometry(), QRect(220, 244, 129, 32));
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(0, 128, 128));
    // The picture at the right, 12 pixels from the edge, the caption against it.
    EXPECT_EQ(button->glyphRect().right() + 1, 129 - 12);
    EXPECT_EQ(button->captionRect().right() + 1, button->glyphRect().left());
}

TEST(AboutWindow, Design)
{
    TempInstall dir;
    auto ctx = contextIn(dir);
    TPreviewForm about(*ctx);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.size(), QSize(399, 307));
    auto *panel = about.findChild<QWidget *>(QStringLiteral("Panel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(32, 16, 337, 217));
    auto *icon = about.findChild<QLabel *>(QStringLiteral("ProgramIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->geometry(), QRect(8, 8, 322, 202));
    // The artwork is there once the window appears.
    about.show();
    EXPECT_EQ(icon->pixmap().size(), QSize(322, 202));
    about.hide();
    auto *name = about.findChild<QLabel *>(QStringLiteral("ProductName"));
    auto *version = about.findChild<QLabel *>(QStringLiteral("Version"));
    ASSERT_TRUE(name && version);
    EXPECT_EQ(name->pos(), QPoint(104, 136));
    EXPECT_EQ(name->palette().color(QPalette::WindowText), QColor(0, 255, 255));
    EXPECT_EQ(version->text(), QStringLiteral("v1.0"));
    EXPECT_EQ(version->pos(), QPoint(288, 152));
    auto *button = about.findChild<PictureButton *>(QStringLiteral("OKButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Enter the Lexidom"));
    EXPECT_EQ(button->geometry(), QRect(192, 248, 156, 38));
    EXPECT_TRUE(button->isDefault());
    // Here the picture ends 22 from the right (at 134), and the caption stops one pixel short of
    // it.
    EXPECT_EQ(button->glyphRect().right() + 1, 156 - 22);
    EXPECT_EQ(button->captionRect().right() + 1, button->glyphRect().left() - 1);
}

// The About window's panel: a lowered outer ring (dark above and left,
// light below and right) around a raised inner one (the other way round).
TEST(AboutWindow, PanelHasALoweredOuterAndARaisedInnerBevel)
{
    TempInstall dir;
    auto ctx = contextIn(dir);
    TPreviewForm about(*ctx);
    about.show();
    const QImage shot = about.grab().toImage();
    about.hide();
    auto *panel = about.findChild<QWidget *>(QStringLiteral("Panel1"));
    ASSERT_NE(panel, nullptr);
    // Rebuilding from rgb() gives a plain RGB colour, so comparing it with pixelColor compares
    // only the channel values.
    const QColor light = QColor::fromRgb(panel->palette().color(QPalette::Light).rgb());
    const QColor dark = QColor::fromRgb(panel->palette().color(QPalette::Dark).rgb());
    ASSERT_NE(light, dark);
    const QRect p(32, 16, 337, 217);
    // That is (332, 116), on the panel's edges but away from the artwork.
    const int midX = p.left() + 300, midY = p.top() + 100; // beside the artwork, not on it
    struct Ring {
        const char *where;
        QPoint at;
        QColor colour;
    };
    // The outer ring is on the panel's own edges; the inner ring is one pixel inside them.
    const Ring rings[] = {
        {"outer top", {midX, p.top()}, dark},           {"outer left", {p.left(), midY}, dark},
        {"outer bottom", {midX, p.bottom()}, light},    {"outer right", {p.right(), midY}, light},
        {"inner top", {midX, p.top() + 1}, light},      {"inner left", {p.left() + 1, midY}, light},
        {"inner bottom", {midX, p.bottom() - 1}, dark}, {"inner right", {p.right() - 1, midY}, dark},
    };
    for (const Ring &r : rings)
        EXPECT_EQ(shot.pixelColor(r.at), r.colour) << r.where;
}

TEST(Greeting, CoverThenAboutThenMainWindowWithTheRecordingRunningUntilEntered)
{
    Start s;
    // The picture is 324 by 204, the size of Image1.
    s.dir.write("cover.jpg", jpegOf(halves(324, 204)));
    s.create();
    s.showMainWindow();
    // First the cover (CoverPic), then the About window (PreviewForm); the main window comes up
    // only after both.
    ASSERT_EQ(s.windowsSeen(), (std::vector<std::string>{"CoverPic", "PreviewForm"}));
    EXPECT_TRUE(messagesOf(*s.ctx).shown.empty());
    // The recording starts at sample 45 and the play does not wait...
    const std::vector<std::string> started = {"open " + s.soundPath(), "setTimeFormatSamples",
                                              "play 45 22050 nowait silent"};
    EXPECT_EQ(s.greetings[0].coverCalls, started);
    EXPECT_FALSE(s.greetings[0].mainOnScreen);
    // ...goes on when the cover closes...
    EXPECT_EQ(s.greetings[1].coverCalls, started);
    EXPECT_FALSE(s.greetings[1].mainOnScreen);
    // ...and stops when the learner enters the program.
    EXPECT_EQ(s.coverPlayer().calls.back(), "close");
    EXPECT_TRUE(s.program->mainWindow().isVisible());
    EXPECT_FALSE(s.cover().isVisible());
    EXPECT_FALSE(s.about().isVisible());

    const QImage picture = s.coverPicture();
    EXPECT_EQ(picture.size(), QSize(324, 204));
    // The picture is 324 wide, so x 40 lies in the red half and x 280 in the blue half, past 162.
    EXPECT_TRUE(near(picture.pixelColor(40, 100), QColor(220, 20, 20)));
    EXPECT_TRUE(near(picture.pixelColor(280, 100), QColor(20, 20, 220)));

    // Each showing of the main window greets the learner again.
    s.program->mainWindow().hide();
    // Only the greetings are cleared; the player's calls are kept, so the play appears twice in
    // all.
    s.greetings.clear();
    s.showMainWindow();
    EXPECT_EQ(s.windowsSeen(), (std::vector<std::string>{"CoverPic", "PreviewForm"}));
    EXPECT_EQ(std::count(s.coverPlayer().calls.begin(), s.coverPlayer().calls.end(), "play 45 22050 nowait silent"), 2);
}

TEST(Greeting, ABitmapCoverIsShownCentredAtItsOwnSize)
{
    // The configuration spells the name in capitals while the file is saved in lower case, and the
    // test expects the file to be found.
    Start s("COVER.BMP");
    ASSERT_TRUE(halves(100, 50).save(QString::fromStdString((s.dir.path() / "cover.bmp").string()), "BMP"));
    s.create();
    s.showMainWindow();
    EXPECT_EQ(s.windowsSeen(), (std::vector<std::string>{"CoverPic", "PreviewForm"}));
    auto *image = s.cover().findChild<CentredPicture *>(QStringLiteral("Image1"));
    EXPECT_EQ(image->picture().size(), QSize(100, 50));
    // A picture smaller than Image1 is centred: (324-100)/2 = 112 and (204-50)/2 = 77.
    EXPECT_EQ(image->pictureOrigin(), QPoint(112, 77));
    const QImage shown = image->grab().toImage();
    EXPECT_EQ(shown.pixelColor(112 + 10, 77 + 25), QColor(220, 20, 20));
    EXPECT_EQ(shown.pixelColor(112 + 90, 77 + 25), QColor(20, 20, 220));
    // x 100 lies left of the picture's origin, so that pixel is not the picture's red.
    EXPECT_NE(shown.pixelColor(100, 77 + 25), QColor(220, 20, 20));
}

TEST(Greeting, APictureOrRecordingThatFailsLeavesTheAboutWindowOnItsOwn)
{
    const struct {
        const char *what;
        std::string picture;
        std::string pictureBytes;
        std::string openError;
        const char *message;
        bool played;
    } cases[] = {
        {"a truncated JPEG picture", "cover.jpg", jpegOf(halves(324, 204)).substr(0, 600), "",
         "cover.jpg: not a readable JPEG picture: Premature end of JPEG file", false},
        {"a file that is no JPEG picture", "cover.jpg", "GIF89a", "",
         "cover.jpg: not a readable JPEG picture: Not a JPEG file: starts with 0x47 0x49", false},
        {"a missing picture", "other.jpg", "", "", "other.jpg: cannot open the file: No such file or directory",
         false},
        {"a recording that cannot be opened", "cover.jpg", jpegOf(halves(324, 204)), "The sound file is missing.",
         "The sound file is missing.", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Start s(c.picture);
        // The missing-picture case writes nothing at all; its configuration names other.jpg.
        if (!c.pictureBytes.empty())
            s.dir.write("cover.jpg", c.pictureBytes);
        s.create();
        // The error is set after create and before showing, so it is the cover's attempt to open
        // the recording that fails.
        s.coverPlayer().openError = c.openError;
        s.showMainWindow();
        // Only the About window comes up, and exactly one error, the case's message, is reported.
        EXPECT_EQ(s.windowsSeen(), (std::vector<std::string>{"PreviewForm"}));
        EXPECT_EQ(messagesOf(*s.ctx).errors(), (std::vector<QString>{QString::fromLatin1(c.message)}));
        // After a picture that fails nothing is opened or played.
        EXPECT_EQ(s.greetings[0].coverCalls.empty(), !c.played);
        EXPECT_TRUE(s.program->mainWindow().isVisible());
    }
}
