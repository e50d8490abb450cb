#include "scene/face_form.h"
#include "scene/highlight_frame.h"
#include "scene/marker_label.h"
#include "scene/picture_box.h"
#include "support/bmp4_writer.h"
#include "support/fake_media_player.h"
#include "support/test_context.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Ten regions, twelve segments. Region 3 plays 3, skips the marker 99 and
// plays 4; region 5 starts with the marker; region 7 has no sound; region 10
// ends beyond the file's length.
std::vector<std::string> coordinates()
{
    return {
        "10 12",
        "1 0 2 0 3 99 4 0 5 0 99 6 0",
        "7 0 0 8 9 0 10 0 11 12 0",
        "100 180 200 150 300 120 400 100 500 60",
        "40 190 150 70 250 75 640 50 0 200",
        "sofa", "lamp", "armchair", "table", "rug", "window", "door", "clock", "plant", "shelf",
        "sof\xE1", "l\xE1mpara", "sill\xF3n", "mesa", "alfombra", "ventana", "puerta", "reloj", "planta", "estante",
        "1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000", "9000", "10000", "11000", "99999",
    };
}

// The window's controls, found by their names in the design.
struct Controls {
    QFrame *BigPanel, *Panel1;
    PictureBox *Image1, *PanImage;
    HighlightFrame *Bevel1;
    QLineEdit *EnglishOutput, *ForeignOutput, *MiddleOutput;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5;
    QTimer *Timer1, *Timer2;
};

Controls ctl(TFaceForm &f)
{
    auto get = [&f]<typename T>(T *&out, const char *name) {
        out = f.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(out, nullptr) << name;
    };
    Controls c{};
    get(c.BigPanel, "BigPanel");
    get(c.Panel1, "Panel1");
    get(c.Image1, "Image1");
    get(c.PanImage, "PanImage");
    get(c.Bevel1, "Bevel1");
    get(c.EnglishOutput, "EnglishOutput");
    get(c.ForeignOutput, "ForeignOutput");
    get(c.MiddleOutput, "MiddleOutput");
    get(c.BitBtn1, "BitBtn1");
    get(c.BitBtn2, "BitBtn2");
    get(c.BitBtn3, "BitBtn3");
    get(c.BitBtn4, "BitBtn4");
    get(c.BitBtn5, "BitBtn5");
    get(c.Timer1, "Timer1");
    get(c.Timer2, "Timer2");
    return c;
}

struct Scene {
    TempInstall dir;
    std::unique_ptr<AppContext> ctx;
    FakeMediaPlayer *player = nullptr;
    std::vector<int> exitCodes;
    std::unique_ptr<TFaceForm> form;
    QWidget quiz;
    bool soundWorks = true;

    explicit Scene(int depth = 24, const std::string &langKey = "Span")
    {
        dir.writeLines("alphs/Unit01/pic01", coordinates());
        Bmp4Picture picture(640, 200);
        for (int i = 0; i < 16; ++i)
            picture.colours[i] = 0x111111u * i;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 640; ++x)
                picture.at(x, y) = static_cast<std::uint8_t>((x / 40 + y / 25) % 16);
        WriteBmp4(dir.path() / langKey / "Unit01/pictures/scene01.bmp", picture);
        ctx = contextIn(dir, depth);
        ctx->basic.LangKey = langKey;
        ctx->basic.TopicNo = "01";
        ctx->basic.UnitDir = "Unit01";
        ctx->top.CurrentTopic = 1;
        ctx->top.ColourDepth = depth;
        ctx->services.makeMediaPlayer = [this] {
            auto fake = std::make_unique<FakeMediaPlayer>();
            fake->fileLength = 50000;
            player = fake.get();
            return fake;
        };
        ctx->services.soundDeviceWorks = [this] { return soundWorks; };
        ctx->services.exitProgram = [this](int code) { exitCodes.push_back(code); };
    }
    TFaceForm &open()
    {
        ctx->edition = Edition::of(ctx->basic.LangKey, ctx->basic.SecondLang);
        if (!form) {
            form = std::make_unique<TFaceForm>(*ctx);
            QObject::connect(form.get(), &TFaceForm::quizRequested, &quiz, [this] { quiz.show(); });
        }
        form->show();
        return *form;
    }
    RecordingMessages &messages() { return messagesOf(*ctx); }
    std::vector<std::string> plays() const
    {
        std::vector<std::string> out;
        for (const auto &c : player->calls)
            if (c.rfind("play", 0) == 0)
                out.push_back(c);
        return out;
    }
    std::string soundPath() const { return (dir.path() / ctx->basic.LangKey.str() / "Unit01/sounds/chap01.wav").string(); }
    // Lets the queued completion notices arrive.
    static void settle() { QCoreApplication::processEvents(); }
};

} // namespace

TEST(SceneWindow, DesignAndMarkers)
{
    Scene s;
    TFaceForm &f = s.open();
    ASSERT_TRUE(s.messages().shown.empty()) << s.messages().shown[0].text.toStdString();
    EXPECT_EQ(f.size(), QSize(622, 443));
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(ctl(f).Image1->geometry(), QRect(2, 2, 618, 315));
    EXPECT_EQ(ctl(f).Panel1->geometry(), QRect(2, 317, 618, 124));
    const QStringList captions = {ctl(f).BitBtn1->text(), ctl(f).BitBtn2->text(), ctl(f).BitBtn3->text(), ctl(f).BitBtn4->text(),
                                  ctl(f).BitBtn5->text()};
    EXPECT_EQ(captions, (QStringList{"Repeat", "Cycle", "Quiz", "Contents", "Exit"}));
    // Each button carries the toolkit's picture of its command.
    const std::pair<QPushButton *, QStyle::StandardPixmap> pictures[] = {
        {ctl(f).BitBtn1, QStyle::SP_BrowserReload}, {ctl(f).BitBtn2, QStyle::SP_MediaPlay},
        {ctl(f).BitBtn3, QStyle::SP_DialogHelpButton}, {ctl(f).BitBtn4, QStyle::SP_ArrowBack},
        {ctl(f).BitBtn5, QStyle::SP_DialogCloseButton}};
    for (const auto &[button, kind] : pictures)
        EXPECT_EQ(button->icon().pixmap(14, 14).toImage(), f.style()->standardIcon(kind).pixmap(14, 14).toImage())
            << button->objectName().toStdString();
    EXPECT_EQ(ctl(f).BitBtn5->nextInFocusChain(), ctl(f).BitBtn4);
    EXPECT_EQ(ctl(f).BitBtn4->nextInFocusChain(), ctl(f).BitBtn2);
    EXPECT_EQ(ctl(f).BitBtn2->nextInFocusChain(), ctl(f).BitBtn1);
    EXPECT_EQ(ctl(f).BitBtn1->nextInFocusChain(), ctl(f).BitBtn3);
    EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  "));
    EXPECT_EQ(ctl(f).MiddleOutput->text(), QStringLiteral(" "));

    // Left = round(622 / 640 * X), Top = round((200 - Y) * 0.9 * (443 / 200)).
    const struct {
        int r, left, top;
    } places[] = {{1, 97, 40}, {2, 194, 100}, {5, 486, 279}, {6, 39, 20}, {9, 622, 299}, {10, 0, 0}};
    for (const auto &p : places) {
        MarkerLabel *m = f.marker(p.r);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->objectName(), QStringLiteral("Labels%1").arg(p.r));
        EXPECT_EQ(m->text(), QStringLiteral(" %1").arg(p.r));
        EXPECT_EQ(m->tag(), p.r);
        EXPECT_EQ(m->parentWidget(), ctl(f).BigPanel);
        EXPECT_EQ(m->geometry(), QRect(p.left, p.top, 24, 24)) << p.r;
    }
    EXPECT_EQ(f.marker(11), nullptr);
    EXPECT_EQ(s.player->calls.front(), "open " + s.soundPath());
}

TEST(SceneWindow, PointingFramesTheMarkerOnly)
{
    Scene s;
    TFaceForm &f = s.open();
    f.LabelsMouseMove(9);
    EXPECT_TRUE(ctl(f).Bevel1->isVisible());
    EXPECT_EQ(ctl(f).Bevel1->geometry(), QRect(622 - 4, 299 - 6, 24, 28));
    f.LabelsMouseMove(10);
    EXPECT_EQ(ctl(f).Bevel1->geometry(), QRect(0 - 4, 0 - 6, 32, 28));
    EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  "));
    EXPECT_TRUE(s.plays().empty());
    f.Image1MouseMove();
    EXPECT_FALSE(ctl(f).Bevel1->isVisible());
}

TEST(SceneWindow, PressShowsTheWordAndPlaysItsSegments)
{
    Scene s;
    TFaceForm &f = s.open();
    f.LabelsClick(1);
    EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  sofa"));
    EXPECT_EQ(ctl(f).ForeignOutput->text(), QString::fromUtf8("  sofá"));
    EXPECT_EQ(s.plays(), (std::vector<std::string>{"play 45 1000 wait notify"}));
    EXPECT_TRUE(ctl(f).Timer1->isActive());
    EXPECT_TRUE(ctl(f).Bevel1->isVisible());
    EXPECT_EQ(s.form->soundBusy(), true);
    Scene::settle(); // the completion notice
    EXPECT_EQ(s.form->soundBusy(), false);
    EXPECT_FALSE(ctl(f).Bevel1->isVisible());
    f.Timer1Timer(); // the list has ended
    EXPECT_FALSE(ctl(f).Timer1->isActive());

    // Each play opens the file afresh, counting in samples.
    const auto &calls = s.player->calls;
    const auto play = std::find(calls.begin(), calls.end(), "play 45 1000 wait notify");
    ASSERT_GE(play - calls.begin(), 3);
    EXPECT_EQ(*(play - 2), "open " + s.soundPath());
    EXPECT_EQ(*(play - 1), "setTimeFormatSamples");
}

TEST(SceneWindow, SoundListsSkipTheMarkerAndStopAtZero)
{
    const struct {
        int region;
        std::vector<std::string> plays;
    } cases[] = {
        {3, {"play 2000 3000 wait notify", "play 3000 4000 wait notify"}}, // 3 99 4 0
        {4, {"play 4000 5000 wait notify"}},                               // 5 0
        {5, {"play 5000 6000 wait notify"}},                               // 99 6 0
        {6, {"play 6000 7000 wait notify"}},                               // 7 0
        {7, {}},                                                           // 0: no sound
        {8, {"play 7000 8000 wait notify", "play 8000 9000 wait notify"}}, // 8 9 0
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.region);
        Scene s;
        TFaceForm &f = s.open();
        f.LabelsClick(c.region);
        for (int tick = 0; tick < 4; ++tick) {
            Scene::settle();
            f.Timer1Timer();
        }
        EXPECT_EQ(s.plays(), c.plays);
        EXPECT_FALSE(ctl(f).Timer1->isActive());
    }
}

TEST(SceneWindow, FollowUpWaitsForTheCompletionNotice)
{
    Scene s;
    TFaceForm &f = s.open();
    s.player->noticeOnPlay = false;
    f.LabelsClick(3);
    f.Timer1Timer(); // still busy: nothing
    EXPECT_EQ(s.plays().size(), 1u);
    s.player->deliverNotice();
    f.Timer1Timer();
    EXPECT_EQ(s.plays().back(), "play 3000 4000 wait notify");
}

TEST(SceneWindow, SegmentEndsBeyondTheFileAreCutAndStayCut)
{
    Scene s;
    TFaceForm &f = s.open();
    f.LabelsClick(10); // segments 11 and 12; 12 ends at 99999 in a file of 50000
    Scene::settle();
    f.Timer1Timer();
    EXPECT_EQ(s.plays(), (std::vector<std::string>{"play 10000 11000 wait notify", "play 11000 50000 wait notify"}));
    EXPECT_EQ(s.ctx->scene.SegmentEnds[12], 50000);
    EXPECT_EQ(s.form->soundLength(), 50000);
}

TEST(SceneWindow, PressStopsTheFollowUpAndTheSound)
{
    Scene s;
    TFaceForm &f = s.open();
    f.LabelsClick(3);
    f.LabelsClick(1);
    const auto &calls = s.player->calls;
    const auto stop = std::find(calls.begin(), calls.end(), "stop");
    ASSERT_NE(stop, calls.end());
    EXPECT_EQ(s.plays().back(), "play 45 1000 wait notify");
}

TEST(SceneWindow, RepeatReplaysTheLastPressedWord)
{
    Scene s;
    TFaceForm &f = s.open();
    f.BitBtn1Click(); // nothing pressed yet
    EXPECT_TRUE(s.plays().empty());
    f.LabelsClick(3);
    Scene::settle();
    f.Timer1Timer();
    s.player->calls.clear();
    ctl(f).EnglishOutput->clear();
    f.BitBtn1Click();
    EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  armchair"));
    EXPECT_EQ(s.plays(), (std::vector<std::string>{"play 2000 3000 wait notify", "play 3000 4000 wait notify"}));
    // The list position now stands on the list's 0: the follow-up plays nothing more.
    Scene::settle();
    f.Timer1Timer();
    EXPECT_EQ(s.plays().size(), 2u);
}

TEST(SceneWindow, CycleStepsThroughAllWordsAndWrapsAround)
{
    Scene s;
    TFaceForm &f = s.open();
    f.BitBtn2Click();
    EXPECT_EQ(ctl(f).BitBtn2->text(), QStringLiteral("Stop"));
    EXPECT_TRUE(ctl(f).Timer2->isActive());
    EXPECT_EQ(ctl(f).Timer2->interval(), 500);
    QStringList shown;
    for (int step = 0; step < 12; ++step) {
        f.Timer2Timer();
        Scene::settle();
        shown << ctl(f).EnglishOutput->text().trimmed();
    }
    EXPECT_EQ(ctl(f).Timer2->interval(), 2000);
    EXPECT_EQ(shown, (QStringList{"sofa", "lamp", "armchair", "table", "rug", "window", "door", "clock", "plant",
                                  "shelf", "sofa", "lamp"}));
    EXPECT_FALSE(ctl(f).Bevel1->isVisible());
    // The cycle played region 3's list, 99 skipped.
    const auto plays = s.plays();
    EXPECT_NE(std::find(plays.begin(), plays.end(), "play 3000 4000 wait notify"), plays.end());

    // A press stops the cycle.
    f.LabelsClick(2);
    EXPECT_FALSE(ctl(f).Timer2->isActive());
    EXPECT_EQ(ctl(f).BitBtn2->text(), QStringLiteral("Cycle"));
}

TEST(SceneWindow, CycleTakesItsFirstStepAfterHalfASecond)
{
    Scene s;
    TFaceForm &f = s.open();
    QSignalSpy steps(ctl(f).Timer2, &QTimer::timeout);
    QElapsedTimer clock;
    clock.start();
    f.BitBtn2Click();
    ASSERT_TRUE(steps.wait(2500));
    const qint64 first = clock.elapsed();
    EXPECT_GE(first, 450);
    EXPECT_LT(first, 1500); // well before the later steps' 2000 ms, even on a busy machine
    EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  sofa"));
    EXPECT_EQ(ctl(f).Timer2->interval(), 2000);
    f.BitBtn2Click();
    EXPECT_FALSE(ctl(f).Timer2->isActive());
}

TEST(SceneWindow, CycleStoppedWithinHalfASecondShowsNoWord)
{
    Scene s;
    TFaceForm &f = s.open();
    f.BitBtn2Click();
    QTest::qWait(200);
    f.BitBtn2Click();
    QTest::qWait(500);
    EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  "));
    EXPECT_EQ(ctl(f).BitBtn2->text(), QStringLiteral("Cycle"));
}

TEST(SceneWindow, ExitAsksAndEndsTheProgramWithCodeOne)
{
    Scene s;
    TFaceForm &f = s.open();
    f.BitBtn2Click();
    s.messages().answers = {false};
    f.BitBtn5Click();
    ASSERT_EQ(s.messages().shown.size(), 1u);
    EXPECT_EQ(s.messages().shown[0].title, QStringLiteral("Vocarama"));
    EXPECT_EQ(s.messages().shown[0].text, QStringLiteral("Are you sure you want to leave Vocarama?"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(ctl(f).Timer2->isActive());
    EXPECT_EQ(ctl(f).BitBtn2->text(), QStringLiteral("Cycle"));
    EXPECT_TRUE(s.exitCodes.empty());

    s.messages().answers = {true};
    f.BitBtn5Click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(s.exitCodes, (std::vector<int>{1}));
    EXPECT_EQ(s.player->calls.back(), "close");
    EXPECT_EQ(f.marker(1), nullptr);
}

TEST(SceneWindow, ContentsClosesAndASecondShowingMakesFreshMarkers)
{
    Scene s;
    TFaceForm &f = s.open();
    f.BitBtn2Click();
    f.BitBtn4Click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(ctl(f).BitBtn2->text(), QStringLiteral("Cycle"));
    EXPECT_FALSE(ctl(f).Timer2->isActive());
    EXPECT_EQ(f.marker(1), nullptr);
    EXPECT_EQ(s.player->calls.back(), "close");
    s.open();
    ASSERT_NE(f.marker(10), nullptr);
    EXPECT_EQ(f.marker(10)->objectName(), QStringLiteral("Labels10"));
    EXPECT_EQ(ctl(f).BigPanel->findChildren<MarkerLabel *>().size(), 10);
    EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  "));
}

TEST(SceneWindow, QuizButtonShowsTheQuizWindow)
{
    Scene s;
    TFaceForm &f = s.open();
    f.BitBtn3Click();
    EXPECT_TRUE(s.quiz.isVisible());
}

TEST(SceneWindow, SetUpStopsAtTheFirstFailure)
{
    // Missing coordinates: no markers, no sound file opened, no picture.
    {
        Scene s;
        std::filesystem::remove(s.dir.path() / "alphs/Unit01/pic01");
        TFaceForm &f = s.open();
        ASSERT_EQ(s.messages().errors().size(), 1u);
        EXPECT_TRUE(s.messages().errors()[0].startsWith(QStringLiteral("alphs\\Unit01\\pic01")));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.marker(1), nullptr);
        EXPECT_TRUE(s.player->calls.empty());
    }
    // The sound file cannot be opened: markers, but no picture.
    {
        Scene s;
        s.ctx->services.makeMediaPlayer = [&s] {
            auto fake = std::make_unique<FakeMediaPlayer>();
            fake->openError = "Cannot open the sound file";
            s.player = fake.get();
            return fake;
        };
        TFaceForm &f = s.open();
        const QImage before = ctl(f).Image1->canvas().copy();
        EXPECT_EQ(s.messages().errors(), std::vector<QString>{QStringLiteral("Cannot open the sound file")});
        EXPECT_NE(f.marker(10), nullptr);
        EXPECT_EQ(ctl(f).Image1->canvas(), before);
        // A press shows the word, and the failed open ends the handler.
        f.LabelsClick(1);
        EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  sofa"));
        EXPECT_FALSE(ctl(f).Timer1->isActive());
        EXPECT_EQ(s.form->soundBusy(), true);
    }
    // A missing picture is reported on the toolkit path.
    {
        Scene s;
        std::filesystem::remove(s.dir.path() / "Span/Unit01/pictures/scene01.bmp");
        s.open();
        ASSERT_EQ(s.messages().errors().size(), 1u);
        EXPECT_TRUE(s.messages().errors()[0].contains(QStringLiteral("scene01.bmp")));
    }
}

TEST(SceneWindow, BothPicturePathsDrawTheSamePicture)
{
    Scene palette(8);
    Scene toolkit(24);
    const QImage a = ctl(palette.open()).Image1->canvas().convertToFormat(QImage::Format_RGB32);
    const QImage b = ctl(toolkit.open()).Image1->canvas().convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(palette.messages().shown.empty());
    ASSERT_TRUE(toolkit.messages().shown.empty());
    ASSERT_EQ(a.size(), QSize(618, 315));
    bool same = true;
    for (int y = 0; y < a.height() && same; ++y)
        for (int x = 0; x < a.width() && same; ++x)
            same = a.pixel(x, y) == b.pixel(x, y);
    EXPECT_TRUE(same);
    // The top rows of the picture are shown: row 0 holds colours 0.. from the left.
    EXPECT_EQ(a.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(a.pixelColor(617, 0), QColor::fromRgb(0x111111u * 15));
}

TEST(SceneWindow, ArrangementFollowsTheLanguage)
{
    {
        Scene s(24, "CHINESE");
        TFaceForm &f = s.open();
        EXPECT_TRUE(ctl(f).MiddleOutput->isVisible());
        EXPECT_EQ(ctl(f).EnglishOutput->geometry(), QRect(1, 1, 524, 40));
        EXPECT_EQ(ctl(f).MiddleOutput->geometry(), QRect(1, 43, 536, 28));
        EXPECT_EQ(ctl(f).ForeignOutput->geometry(), QRect(1, 73, 524, 47));
    }
    {
        Scene s(24, "JAPANESE");
        TFaceForm &f = s.open();
        EXPECT_FALSE(ctl(f).EnglishOutput->isVisible());
        EXPECT_FALSE(ctl(f).ForeignOutput->isVisible());
        EXPECT_EQ(s.form->panelRect(), (EdgeRect{2, 2, 471, 124}));
        EXPECT_EQ(ctl(f).PanImage->canvas().pixelColor(100, 50), QColor(Qt::white));
    }
    {
        // A two-language edition follows the translation chosen at each showing.
        Scene s(24, "ENG");
        s.ctx->basic.SecondLang = "ChiJap";
        s.ctx->top.TransLang = 2;
        TFaceForm &f = s.open();
        EXPECT_FALSE(ctl(f).EnglishOutput->isVisible());
        f.BitBtn4Click();
        s.ctx->top.TransLang = 1;
        s.open();
        EXPECT_TRUE(ctl(f).EnglishOutput->isVisible());
        EXPECT_TRUE(ctl(f).MiddleOutput->isVisible());
    }
}

TEST(SceneWindow, RussianAndChineseWordsInTheirBoxes)
{
    {
        Scene s(24, "RUSSIAN");
        TFaceForm &f = s.open();
        s.ctx->scene.SceneForeign[1] = std::string(20, '\xE0');
        s.ctx->scene.SceneForeign[2] = std::string(21, '\xE0');
        f.ShowWord(1);
        EXPECT_EQ(ctl(f).ForeignOutput->font().family(), QStringLiteral("riraduri"));
        EXPECT_EQ(ctl(f).ForeignOutput->text(), QStringLiteral(" ") + QString(20, QChar(0xE0)));
        EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  sofa"));
        const int big = ctl(f).ForeignOutput->font().pixelSize();
        f.ShowWord(2);
        EXPECT_LT(ctl(f).ForeignOutput->font().pixelSize(), big);
    }
    {
        Scene s(24, "CHINESE");
        s.ctx->basic.TopicNo = "07";
        s.ctx->basic.UnitDir = "Unit02";
        s.dir.writeLines("alphs/Unit02/pic07", {"1 1", "1 0", "100 100", "chair", "yi3zi", "\x81\x82", "1000"});
        WriteBmp4(s.dir.path() / "CHINESE/Unit02/pictures/scene07.bmp", Bmp4Picture(640, 200));
        TFaceForm &f = s.open();
        f.ShowWord(1);
        EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  chair"));
        EXPECT_EQ(ctl(f).MiddleOutput->text(), QStringLiteral("  yi3zi"));
        EXPECT_EQ(ctl(f).MiddleOutput->font().family(), QStringLiteral("VidUred"));
        EXPECT_EQ(ctl(f).ForeignOutput->font().family(), QStringLiteral("CH07"));
        // No font bears the face here: its substitute is an ordinary font, which
        // draws a byte as the Western Windows character of that code.
        EXPECT_EQ(ctl(f).ForeignOutput->text(), QStringLiteral("  ") + QChar(0x81) + QChar(0x201A));
        f.BitBtn4Click();
        s.ctx->basic.UnitDir = "EXTRAS";
        s.dir.writeLines("alphs/EXTRAS/pic07", {"1 1", "1 0", "100 100", "chair", "yi3zi", "x", "1000"});
        WriteBmp4(s.dir.path() / "CHINESE/EXTRAS/pictures/scene07.bmp", Bmp4Picture(640, 200));
        s.open();
        f.ShowWord(1);
        EXPECT_EQ(ctl(f).ForeignOutput->font().family(), QStringLiteral("CHB07"));
    }
}

TEST(SceneWindow, SoundDeviceFailureIsReportedOnceAtCreation)
{
    Scene s;
    s.soundWorks = false;
    TFaceForm f(*s.ctx);
    ASSERT_EQ(s.messages().shown.size(), 1u);
    EXPECT_EQ(s.messages().shown[0].kind, "information");
    EXPECT_EQ(s.messages().shown[0].text, QStringLiteral("Error in opening sound device."));
}


TEST(SceneWindow, ATopicChosenWhileASceneIsOpenOpensThatTopic)
{
    Scene s;
    s.dir.writeLines("alphs/Unit01/pic02", {"1 1", "1 0", "200 120", "kettle", "hervidor", "1000"});
    WriteBmp4(s.dir.path() / "Span/Unit01/pictures/scene02.bmp", Bmp4Picture(640, 200));
    TFaceForm &f = s.open();
    f.BitBtn2Click(); // a cycle runs in the first scene
    // The main window hands over another topic while the scene is still open.
    s.ctx->basic.TopicNo = "02";
    s.ctx->top.CurrentTopic = 2;
    f.openTopic();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(s.ctx->scene.SceneWordCount, 1);
    EXPECT_EQ(s.ctx->scene.SceneEnglish[1].str(), "kettle");
    EXPECT_EQ(ctl(f).BitBtn2->text(), QStringLiteral("Cycle"));
    EXPECT_FALSE(ctl(f).Timer2->isActive());
    EXPECT_NE(f.marker(1), nullptr);
    EXPECT_EQ(f.marker(2), nullptr);
}

TEST(SceneWindow, MarkersAreDrawnForTheirOwnNumberAndColour)
{
    QWidget panel;
    panel.resize(100, 40);
    auto *one = new MarkerLabel(1, &panel);
    auto *twelve = new MarkerLabel(12, &panel);
    auto *again = new MarkerLabel(12, &panel);
    twelve->move(30, 0);
    again->move(60, 0);
    panel.show();
    auto count = [](const QImage &shot, QColor colour) {
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                n += shot.pixelColor(x, y) == colour;
        return n;
    };
    const QImage shotOne = one->grab().toImage();
    const QImage shotTwelve = twelve->grab().toImage();
    EXPECT_GT(count(shotOne, Qt::white), 0);
    EXPECT_NE(shotOne, shotTwelve);
    EXPECT_EQ(again->grab().toImage(), shotTwelve);

    // A marker in another colour is drawn in it, not in the white of the others.
    QPalette yellow = again->palette();
    yellow.setColor(QPalette::WindowText, Qt::yellow);
    again->setPalette(yellow);
    const QImage shotYellow = again->grab().toImage();
    EXPECT_GT(count(shotYellow, Qt::yellow), 0);
    EXPECT_EQ(count(shotYellow, Qt::white), 0);
}
