#include "platform/pulse_media_player.h"
#include "scene/face_form.h"
#include "scene/highlight_frame.h"
#include "scene/marker_label.h"
#include "scene/marker_number_entry.h"
#include "widgets/picture_box.h"
#include "support/bmp4_writer.h"
#include "support/fake_media_player.h"
#include "support/test_context.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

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
    // What the main window hands over: topic 1 of Unit01.
    SceneHandOver handOver{"01", "Unit01", 1};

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
        form->openTopic(handOver);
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
    // A title bar with the caption that moves the window, no buttons on it,
    // a size that stays.
    EXPECT_FALSE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(f.windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_TRUE(f.windowFlags() & Qt::WindowTitleHint);
    for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint})
        EXPECT_FALSE(f.windowFlags() & button) << button;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Vocarama - Scene"));
    EXPECT_EQ(f.minimumSize(), QSize(622, 443));
    EXPECT_EQ(f.maximumSize(), QSize(622, 443));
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

// The pointer's moves while a word plays frame the marker they reach at once;
// the word's notice takes the frame away, and then it comes back where the
// pointer went (the picture: none), as if the pointer had moved after the
// word. Without a move, the notice leaves no frame.
TEST(SceneWindow, TheFrameComesBackWhereThePointerWentDuringAWord)
{
    struct Case {
        std::vector<int> moves; // regions; 0 the picture
        int framedAfter;        // 0: no frame
    } cases[] = {{{}, 0}, {{5}, 5}, {{5, 0}, 0}, {{0, 9}, 9}, {{1, 2, 10}, 10}};
    for (const Case &c : cases) {
        Scene s;
        TFaceForm &f = s.open();
        s.player->waitMs = 200;
        bool framedDuring = true;
        s.player->duringWait = [&] {
            s.player->duringWait = nullptr;
            for (int region : c.moves) {
                if (region == 0) {
                    f.Image1MouseMove();
                    framedDuring = framedDuring && !ctl(f).Bevel1->isVisible();
                } else {
                    f.LabelsMouseMove(region);
                    framedDuring = framedDuring && ctl(f).Bevel1->isVisible() &&
                                   ctl(f).Bevel1->geometry().topLeft() == f.marker(region)->geometry().topLeft() - QPoint(4, 6);
                }
            }
        };
        f.LabelsClick(2);
        Scene::settle(); // the notice, then the frame where the pointer went
        Scene::settle();
        SCOPED_TRACE(testing::PrintToString(c.moves));
        EXPECT_TRUE(framedDuring);
        if (c.framedAfter == 0) {
            EXPECT_FALSE(ctl(f).Bevel1->isVisible());
        } else {
            EXPECT_TRUE(ctl(f).Bevel1->isVisible());
            EXPECT_EQ(ctl(f).Bevel1->geometry().topLeft(), f.marker(c.framedAfter)->geometry().topLeft() - QPoint(4, 6));
        }
    }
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

TEST(SceneWindow, TicksAndNoticesDuringAWaitingPlayTakeEffectAfterItInOrder)
{
    Scene s;
    TFaceForm &f = s.open();
    f.LabelsClick(8); // list 8 9 0
    Scene::settle();
    ASSERT_FALSE(f.soundBusy());

    // The follow-up plays segment 9; while it waits, the window answers (this
    // runs), but a tick and the earlier word's notice wait for the play.
    s.player->waitMs = 200;
    std::size_t playsDuring = 0;
    bool busyDuring = false;
    s.player->duringWait = [&] {
        f.MediaPlayer1Notify();
        f.Timer1Timer();
        playsDuring = s.plays().size();
        busyDuring = f.soundBusy();
    };
    f.Timer1Timer();
    EXPECT_EQ(playsDuring, 2u) << "the wait did not run, or a tick played in it";
    EXPECT_TRUE(busyDuring) << "a notice took effect during the play";
    EXPECT_TRUE(f.soundBusy());
    EXPECT_TRUE(ctl(f).Timer1->isActive());

    // Then, in order: the notices clear the busy state, and the held tick
    // finds the list's end.
    s.player->duringWait = nullptr;
    Scene::settle();
    EXPECT_FALSE(f.soundBusy());
    EXPECT_FALSE(ctl(f).Timer1->isActive());
    EXPECT_FALSE(ctl(f).Bevel1->isVisible());
    EXPECT_EQ(s.plays().size(), 2u);
}

TEST(SceneWindow, AScreenReadersPressDuringAWaitingPlayTakesEffectAfterIt)
{
    // A screen reader presses marker 5 while marker 8's word plays: the word
    // is not cut and no play starts inside it; once it has returned, marker
    // 5 is pressed as if it had been pressed then.
    Scene s;
    TFaceForm &f = s.open();
    s.player->waitMs = 200;
    std::size_t playsDuring = 0;
    QString shownDuring;
    s.player->duringWait = [&] {
        s.player->duringWait = nullptr;
        QAccessibleInterface *marker5 = QAccessible::queryAccessibleInterface(f.marker(5));
        ASSERT_NE(marker5, nullptr);
        marker5->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(50); // the press arrives during the play
        playsDuring = s.plays().size();
        shownDuring = ctl(f).EnglishOutput->text().trimmed();
    };
    f.LabelsClick(8);
    EXPECT_EQ(playsDuring, 1u) << "a play started inside the waiting one";
    EXPECT_EQ(shownDuring, QStringLiteral("clock"));
    s.player->waitMs = 0;
    Scene::settle();
    ASSERT_GE(s.plays().size(), 2u);
    EXPECT_EQ(s.plays()[0], "play 7000 8000 wait notify");
    EXPECT_EQ(s.plays()[1], "play 5000 6000 wait notify");
    EXPECT_EQ(ctl(f).EnglishOutput->text().trimmed(), QStringLiteral("rug"));
}

TEST(SceneWindow, TheFrameFollowsThePointerWhileAWordPlays)
{
    // The pointer's moves wait with the rest of the input during a play, but
    // the frame goes to the marker the pointer is over, and away over the
    // picture.
    Scene s;
    TFaceForm &f = s.open();
    s.player->waitMs = 600;
    QRect framedOver2, framedOverPicture;
    bool visibleOverPicture = true;
    s.player->duringWait = [&] {
        s.player->duringWait = nullptr;
        QCursor::setPos(f.marker(2)->mapToGlobal(QPoint(3, 3)));
        QTest::qWait(150);
        framedOver2 = ctl(f).Bevel1->geometry();
        QCursor::setPos(f.mapToGlobal(QPoint(300, 5)));
        QTest::qWait(150);
        visibleOverPicture = ctl(f).Bevel1->isVisible();
    };
    f.LabelsClick(4);
    const MarkerLabel *two = f.marker(2);
    EXPECT_EQ(framedOver2.topLeft(), QPoint(two->x() - 4, two->y() - 6));
    EXPECT_FALSE(visibleOverPicture);
}

TEST(SceneWindow, ClosingTheWindowDuringAWaitingPlayEndsTheWordThere)
{
    // A press (list 3 99 4 0) and Repeat of it, each closed in its first play:
    // the wait ends, nothing more plays and the follow-up does not start.
    for (const bool repeat : {false, true}) {
        SCOPED_TRACE(repeat ? "Repeat" : "press");
        Scene s;
        TFaceForm &f = s.open();
        if (repeat) {
            f.LabelsClick(3);
            Scene::settle();
            f.Timer1Timer();
            Scene::settle();
            s.player->calls.clear();
        }
        s.player->waitMs = 5000;
        s.player->duringWait = [&] {
            s.player->duringWait = nullptr;
            f.close();
        };
        QElapsedTimer clock;
        clock.start();
        if (repeat)
            f.BitBtn1Click();
        else
            f.LabelsClick(3);
        EXPECT_LT(clock.elapsed(), 4000) << "the closing did not end the wait";
        EXPECT_EQ(s.plays(), (std::vector<std::string>{"play 2000 3000 wait notify"}));
        EXPECT_FALSE(s.player->waiting());
        EXPECT_FALSE(ctl(f).Timer1->isActive());
        EXPECT_FALSE(f.isVisible());
        QTest::qWait(700);
        EXPECT_EQ(s.plays().size(), 1u);
    }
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
        s.handOver.topicNo = "07";
        s.handOver.unitDir = "Unit02";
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
        s.handOver.unitDir = "EXTRAS";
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


// A scene whose recording could not be opened reports it once, when it is
// shown. The cycle then goes on silently, word after word, without a message
// at each step (each would be a modal box inside the one before), and Stop
// ends it. A press shows its word and plays nothing, as after a failed open.
TEST(SceneWindow, CycleOverAnUnopenedRecordingGoesOnSilentlyAndStops)
{
    Scene s;
    s.ctx->services.makeMediaPlayer = [&s] {
        auto fake = std::make_unique<FakeMediaPlayer>();
        fake->openError = "Cannot open the sound file";
        s.player = fake.get();
        return fake;
    };
    TFaceForm &f = s.open();
    ASSERT_EQ(s.messages().errors(), std::vector<QString>{QStringLiteral("Cannot open the sound file")});

    f.BitBtn2Click();
    QStringList shown;
    for (int step = 0; step < 4; ++step) {
        f.Timer2Timer();
        Scene::settle();
        shown << ctl(f).EnglishOutput->text().trimmed();
    }
    EXPECT_EQ(shown, (QStringList{"sofa", "lamp", "armchair", "table"}));
    EXPECT_EQ(s.messages().errors().size(), 1u);
    EXPECT_TRUE(s.plays().empty());
    EXPECT_TRUE(ctl(f).Timer2->isActive());

    f.BitBtn2Click();
    EXPECT_FALSE(ctl(f).Timer2->isActive());
    EXPECT_EQ(ctl(f).BitBtn2->text(), QStringLiteral("Cycle"));

    f.LabelsClick(5);
    f.BitBtn1Click();
    EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  rug"));
    EXPECT_FALSE(ctl(f).Timer1->isActive());
    EXPECT_EQ(s.messages().errors().size(), 1u);
}

// A recording that opened when the scene was shown but cannot be opened at a
// later play is reported at that play, once; the cycle goes on silently.
TEST(SceneWindow, ARecordingLostAfterTheShowingIsReportedOnce)
{
    Scene s;
    TFaceForm &f = s.open();
    ASSERT_TRUE(s.messages().shown.empty());
    s.player->openError = "The sound file is gone";
    f.BitBtn2Click();
    for (int step = 0; step < 3; ++step) {
        f.Timer2Timer();
        Scene::settle();
    }
    EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  armchair"));
    EXPECT_EQ(s.messages().errors(), std::vector<QString>{QStringLiteral("The sound file is gone")});
    EXPECT_TRUE(s.plays().empty());
    EXPECT_EQ(ctl(f).BitBtn2->text(), QStringLiteral("Stop"));
}

// The sound file's messages name it as the data writes it, as every other
// message does, not by the path it was found at.
TEST(SceneWindow, SoundFileMessagesNameTheFileAsTheDataWritesIt)
{
    Scene s;
    s.ctx->services.makeMediaPlayer = [] { return std::make_unique<PulseMediaPlayer>(); };
    s.open();
    EXPECT_EQ(s.messages().errors(),
              std::vector<QString>{QStringLiteral("The sound file \"Span\\Unit01\\sounds\\chap01.wav\" does not exist.")});
}

TEST(SceneWindow, ATopicChosenWhileASceneIsOpenOpensThatTopic)
{
    Scene s;
    s.dir.writeLines("alphs/Unit01/pic02", {"1 1", "1 0", "200 120", "kettle", "hervidor", "1000"});
    WriteBmp4(s.dir.path() / "Span/Unit01/pictures/scene02.bmp", Bmp4Picture(640, 200));
    TFaceForm &f = s.open();
    f.BitBtn2Click(); // a cycle runs in the first scene
    // The main window hands over another topic while the scene is still open.
    f.openTopic(SceneHandOver{"02", "Unit01", 2});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(s.ctx->scene.SceneWordCount, 1);
    EXPECT_EQ(s.ctx->scene.SceneEnglish[1].str(), "kettle");
    EXPECT_EQ(ctl(f).BitBtn2->text(), QStringLiteral("Cycle"));
    EXPECT_FALSE(ctl(f).Timer2->isActive());
    EXPECT_NE(f.marker(1), nullptr);
    EXPECT_EQ(f.marker(2), nullptr);
}

// A hand-over without a topic (a scene entry of the first menu) leaves the
// topic whose words the translation table supplies as it was.
TEST(SceneWindow, AHandOverWithoutATopicKeepsTheTopicBefore)
{
    Scene s(24, "ENG");
    s.dir.writeLines("alphs/Unit01/pic01", {"1 1", "1 0", "200 120", "-", "-", "-", "-", "1000"});
    s.ctx->top.TransLang = 1;
    s.ctx->top.SectionStart[1] = 1;
    s.ctx->top.SectionStart[2] = 2;
    s.ctx->top.Grid.setCell(1, 2, "sofa");
    s.ctx->top.Grid.setCell(2, 2, "kettle");
    const struct {
        std::optional<int> topic;
        const char *word;
    } steps[] = {{2, "kettle"}, {std::nullopt, "kettle"}, {1, "sofa"}, {std::nullopt, "sofa"}};
    for (const auto &step : steps) {
        s.handOver.currentTopic = step.topic;
        s.open(); // the scene open before is closed first
        EXPECT_EQ(s.ctx->scene.SceneEnglish[1].str(), step.word);
    }
    EXPECT_TRUE(s.messages().shown.empty());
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

TEST(SceneWindow, ScreenReadersGetNamedMarkersThatPress)
{
    QAccessible::setActive(true);
    Scene s(24, "RUSSIAN");
    TFaceForm &f = s.open();
    s.ctx->scene.SceneForeign[1] = "\xEE\xEA\xED\xEE"; // "окно" in the Cyrillic font's code page
    QAccessibleInterface *marker = QAccessible::queryAccessibleInterface(f.marker(1));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->role(), QAccessible::Button);
    EXPECT_EQ(marker->text(QAccessible::Name), QStringLiteral("1, sofa"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.marker(10))->text(QAccessible::Name), QStringLiteral("10, shelf"));
    ASSERT_NE(marker->actionInterface(), nullptr);
    EXPECT_EQ(marker->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

    EXPECT_TRUE(s.plays().empty());
    marker->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The reader has its answer first; the press follows.
    EXPECT_TRUE(s.plays().empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(s.plays().size(), 1u); // as a mouse press: the word's first segment
    EXPECT_FALSE(ctl(f).Bevel1->isVisible());

    QAccessibleInterface *english = QAccessible::queryAccessibleInterface(ctl(f).EnglishOutput);
    QAccessibleInterface *foreign = QAccessible::queryAccessibleInterface(ctl(f).ForeignOutput);
    EXPECT_EQ(english->text(QAccessible::Name), QStringLiteral("English word"));
    EXPECT_EQ(english->text(QAccessible::Value), QStringLiteral("sofa"));
    EXPECT_EQ(foreign->text(QAccessible::Name), QStringLiteral("Russian word"));
    EXPECT_EQ(foreign->text(QAccessible::Value), QString::fromUtf8("окно"));
    // ... and as text, which is what a screen reader reads and copies.
    QAccessibleTextInterface *foreignText = foreign->textInterface();
    ASSERT_NE(foreignText, nullptr);
    EXPECT_EQ(foreignText->characterCount(), 4);
    EXPECT_EQ(foreignText->text(0, foreignText->characterCount()), QString::fromUtf8("окно"));
    EXPECT_EQ(foreignText->text(1, 3), QString::fromUtf8("кн"));
    EXPECT_EQ(foreignText->text(2, 99), QString::fromUtf8("но"));
    EXPECT_TRUE(foreign->state().readOnly);
    // The box still draws the bytes in the Cyrillic font.
    EXPECT_EQ(ctl(f).ForeignOutput->text().trimmed(), QString::fromLatin1("\xEE\xEA\xED\xEE"));

    // A fresh showing clears what the boxes tell.
    f.BitBtn4Click();
    s.open();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ctl(f).ForeignOutput)->text(QAccessible::Value), QString());
}

TEST(SceneWindow, WordBoxesTellTheWordInEachScript)
{
    QAccessible::setActive(true);
    const struct Case {
        const char *langKey;
        std::string foreign, script;
        const char *name, *value, *middle;
    } cases[] = {
        {"Span", "sof\xE1", "", "Spanish word", "sofá", ""},
        {"RUSSIAN", "\xE4\xE5\xF0\xE5\xE2\xEE", "", "Russian word", "дерево", ""},
        // Johab syllables, the second byte 130 stored as 2, a mark left out.
        {"KOREAN", std::string("\xD0\x65\x8A\x02\xB4\xE1", 6), "", "Korean word", "한국어", ""},
        // Chinese characters are glyph codes: the pinyin line is the word.
        {"CHINESE", "yi3zi", "\x81\x82", "Chinese word", "yi3zi", "yi3zi"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.langKey);
        Scene s(24, c.langKey);
        TFaceForm &f = s.open();
        s.ctx->scene.SceneForeign[1] = c.foreign;
        s.ctx->scene.SceneScript[1] = c.script;
        f.ShowWord(1);
        QAccessibleInterface *foreign = QAccessible::queryAccessibleInterface(ctl(f).ForeignOutput);
        EXPECT_EQ(foreign->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(foreign->text(QAccessible::Value), QString::fromUtf8(c.value));
        // Korean words are drawn on the panel behind the box: the box that
        // holds the word is still there for the reader.
        EXPECT_FALSE(foreign->state().invisible);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(ctl(f).MiddleOutput)->text(QAccessible::Value),
                  QString::fromUtf8(c.middle));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(ctl(f).EnglishOutput)->text(QAccessible::Value),
                  QStringLiteral("sofa"));
    }
}

TEST(SceneWindow, KeyboardReachesAndPressesTheMarkers)
{
    Scene s;
    TFaceForm &f = s.open();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto focused = [] { return QApplication::focusWidget(); };
    auto key = [&](Qt::Key k) { QTest::keyClick(focused() ? focused() : static_cast<QWidget *>(&f), k); };

    // The keyboard starts at the first marker.
    EXPECT_EQ(focused(), f.marker(1));
    // Tab goes round the markers in number order, then the buttons; the
    // word boxes are passed by.
    std::vector<QWidget *> order;
    for (int r = 1; r <= 10; ++r)
        order.push_back(f.marker(r));
    for (QWidget *b : {ctl(f).BitBtn5, ctl(f).BitBtn4, ctl(f).BitBtn2, ctl(f).BitBtn1, ctl(f).BitBtn3})
        order.push_back(b);
    std::vector<QWidget *> seen;
    for (int i = 0; i < 2 * 15; ++i) {
        key(Qt::Key_Tab);
        seen.push_back(focused());
        EXPECT_EQ(qobject_cast<QLineEdit *>(focused()), nullptr);
    }
    const auto start = std::find(seen.begin(), seen.end(), f.marker(1));
    ASSERT_LE(start - seen.begin(), 15);
    EXPECT_EQ(std::vector<QWidget *>(start, start + 15), order);

    // Space on the focused marker presses it, as the mouse does.
    f.marker(3)->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  armchair"));
    key(Qt::Key_Tab);
    key(Qt::Key_Return);
    EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  table"));

    // Typing a number: a digit no number can follow presses at once; one
    // that can waits for the pause or the second digit.
    key(Qt::Key_7);
    EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  door"));
    key(Qt::Key_1);
    EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  door"));
    key(Qt::Key_0);
    EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  shelf"));
    key(Qt::Key_1);
    QTest::qWait(MarkerNumberEntry::kPauseMs + 300);
    EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  sofa"));
    // Digits typed on a button reach the window as well.
    ctl(f).BitBtn4->setFocus(Qt::TabFocusReason);
    key(Qt::Key_5);
    EXPECT_EQ(ctl(f).EnglishOutput->text(), QStringLiteral("  rug"));
    EXPECT_TRUE(f.isVisible());
}
