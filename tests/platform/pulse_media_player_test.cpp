#include "platform/pulse_media_player.h"
#include "platform/pulse_server.h"
#include "platform/sound_device.h"
#include "platform/sound_file.h"
#include "sound_test_support.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>

using namespace soundtest;
using Clock = std::chrono::steady_clock;

namespace {

long elapsedMs(Clock::time_point since)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// A scene recording in miniature: 100 ms of silence, word A (200 ms of
// noise), word B (150 ms of other noise) right after it, 100 ms of silence.
struct SceneFile {
    static constexpr long AStart = 2205;
    static constexpr long BStart = AStart + 4410;
    static constexpr long BEnd = BStart + 3308;

    std::filesystem::path path;
    std::vector<std::int16_t> samples;

    explicit SceneFile(const std::filesystem::path &dir) : path(dir / "chap01.wav")
    {
        append(samples, silence(AStart));
        append(samples, noise(BStart - AStart, 1));
        append(samples, noise(BEnd - BStart, 2));
        append(samples, silence(ms(100)));
        writeWave(path, samples, 1);
    }
    long length() const { return static_cast<long>(samples.size()); }
    std::vector<std::int16_t> stretch(long from, long to) const
    {
        return {samples.begin() + from, samples.begin() + to};
    }
};

class TempDir {
public:
    TempDir()
    {
        char pattern[] = "/tmp/vocarama-media-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Counts completion notices and remembers the thread they ran on.
struct NoticeLog {
    int count = 0;
    QThread *thread = nullptr;
    void attach(MediaPlayer &player)
    {
        player.onNotify = [this] {
            ++count;
            thread = QThread::currentThread();
        };
    }
};

bool soundServerExpected() { return std::getenv("VOCARAMA_SOUND_SERVER") != nullptr; }

#define REQUIRE_SOUND_SERVER()                                                                                     \
    do {                                                                                                           \
        if (!soundServerExpected())                                                                                \
            GTEST_SKIP() << "no private sound server: run the suite through bin/test, or start one with "     \
                            "'source tools/test-services; start_test_services'";                                \
    } while (false)

// The capture runs a little before and after the play, so that the start of
// the recording and the end of the sound are both inside it.
constexpr int Lead = 150;
constexpr int Tail = 150;

class MediaPlayerSound : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_SOUND_SERVER();
        scene = std::make_unique<SceneFile>(dir.path());
    }

    // Records the private sink while `play` runs.
    std::vector<std::int16_t> record(int channels, const std::function<void()> &play)
    {
        PrivateSink sink(channels);
        EXPECT_TRUE(sink.ok()) << "could not load a null sink on the test sound server";
        Capture capture(sink.monitor(), channels);
        EXPECT_TRUE(capture.ok()) << "could not record " << sink.monitor();
        sink.restart();
        QTest::qWait(Lead);
        play();
        QTest::qWait(Tail);
        return capture.stop();
    }

    void expectExactly(const std::vector<std::int16_t> &captured, const std::vector<std::int16_t> &expected,
                       int channels = 1)
    {
        const auto at = locate(captured, expected, channels);
        ASSERT_TRUE(at.has_value()) << "nothing was heard";
        EXPECT_EQ(mismatches(captured, expected, *at), 0)
            << "the capture is not exactly the stretch (" << expected.size() / channels << " frames expected, sound from "
            << *at / channels << " in a capture of " << captured.size() / channels << ")";
    }

    TempDir dir;
    std::unique_ptr<SceneFile> scene;
};

} // namespace

TEST_F(MediaPlayerSound, WaitingPlayIsHeardExactlyAndHoldsTheCallerForItsLength)
{
    PulseMediaPlayer player;
    NoticeLog notices;
    notices.attach(player);
    player.open(scene->path);
    player.setTimeFormatSamples();
    ASSERT_EQ(player.length(), scene->length());

    long blockedMs = 0;
    int noticesDuringPlay = -1;
    const auto captured = record(1, [&] {
        const auto start = Clock::now();
        player.play(SceneFile::AStart, SceneFile::BStart, {.wait = true, .notify = true});
        blockedMs = elapsedMs(start);
        noticesDuringPlay = notices.count;
    });

    expectExactly(captured, scene->stretch(SceneFile::AStart, SceneFile::BStart));
    EXPECT_GE(blockedMs, 200 - 5) << "returned before the stretch could have played";
    EXPECT_LT(blockedMs, 200 + 800) << "held far longer than the stretch lasts";
    EXPECT_EQ(noticesDuringPlay, 0) << "the notice must come after the play call has returned";
    EXPECT_EQ(notices.count, 1);
    EXPECT_EQ(notices.thread, QCoreApplication::instance()->thread());
}

TEST_F(MediaPlayerSound, AWaitingPlayLetsItsThreadAnswerAndAStopEndsTheWait)
{
    PulseMediaPlayer player;
    NoticeLog notices;
    notices.attach(player);
    player.open(scene->path);

    // A queued call and a timer that falls due while the word plays both run
    // in the wait, on the calling thread, and the play still lasts its length.
    bool played = false;
    bool queuedRan = false;
    long timerAt = -1;
    QThread *timerThread = nullptr;
    const auto start = Clock::now();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { queuedRan = !played; }, Qt::QueuedConnection);
    QTimer::singleShot(50, [&] {
        timerAt = played ? -2 : elapsedMs(start);
        timerThread = QThread::currentThread();
    });
    player.play(SceneFile::AStart, SceneFile::BEnd, {.wait = true, .notify = true});
    played = true;
    const long blockedMs = elapsedMs(start);
    EXPECT_TRUE(queuedRan) << "a queued call waited for the play";
    EXPECT_GE(timerAt, 40) << "the timer did not run during the play";
    EXPECT_EQ(timerThread, QThread::currentThread());
    // The server may report the drain a sink period before the last sample
    // has left it; a play that did not wait would return at once.
    EXPECT_GE(blockedMs, 350 - 40) << "returned before the stretch could have played";
    EXPECT_EQ(notices.count, 0) << "the notice must come after the play call has returned";
    QCoreApplication::processEvents();
    EXPECT_EQ(notices.count, 1);

    // stop() from an event during the wait ends it early, and a cut stretch
    // gives no notice; the player plays on afterwards.
    QTimer::singleShot(50, [&] { player.stop(); });
    const auto cutStart = Clock::now();
    player.play(SceneFile::AStart, SceneFile::BEnd, {.wait = true, .notify = true});
    EXPECT_LT(elapsedMs(cutStart), 300) << "the wait went on after stop()";
    QTest::qWait(50);
    EXPECT_EQ(notices.count, 1);
    player.play(SceneFile::BStart, SceneFile::BEnd, {.wait = true, .notify = true});
    QCoreApplication::processEvents();
    EXPECT_EQ(notices.count, 2);
}

// How many connections to the test server are this test program's (other
// programs of the suite may be connected at the same time).
int programConnections()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("clients")});
    if (!pactl.waitForFinished(5000))
        return -1;
    const QByteArray mine =
        "application.process.id = \"" + QByteArray::number(QCoreApplication::applicationPid()) + "\"";
    return static_cast<int>(pactl.readAllStandardOutput().count(mine));
}

TEST_F(MediaPlayerSound, AWaitingPlayTellsItsCallerAsTheSoundStartsThroughTheCheckedConnection)
{
    // The sink first: a connection takes the default output it finds made.
    PrivateSink sink(1);
    ASSERT_TRUE(sink.ok());
    Capture capture(sink.monitor(), 1);
    ASSERT_TRUE(capture.ok());
    sink.restart();

    auto server = std::make_shared<PulseServer>();
    const int before = programConnections();
    ASSERT_GE(before, 0) << "pactl did not answer";
    ASSERT_TRUE(soundDeviceWorks(*server));
    EXPECT_EQ(programConnections(), before + 1) << "the check keeps its connection";

    PulseMediaPlayer player(server);
    player.open(scene->path);
    int calls = 0;
    QThread *thread = nullptr;
    Clock::time_point startedAt;
    int connectionsWhilePlaying = -1;
    player.onPlaying = [&] {
        ++calls;
        thread = QThread::currentThread();
        startedAt = Clock::now();
        connectionsWhilePlaying = programConnections();
    };
    QTest::qWait(Lead);
    player.play(SceneFile::AStart, SceneFile::BStart, {.wait = true, .notify = true});
    const long afterStart = elapsedMs(startedAt);
    QTest::qWait(Tail);
    expectExactly(capture.stop(), scene->stretch(SceneFile::AStart, SceneFile::BStart));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(thread, QThread::currentThread());
    // Told as the 200 ms stretch began (pactl's answer takes part of it),
    // not once it had played.
    EXPECT_GE(afterStart, 100) << "told late in the play";
    EXPECT_EQ(connectionsWhilePlaying, before + 1) << "the play opened a connection of its own";

    // A play that cannot play tells its caller all the same; one that does
    // not wait never does.
    calls = 0;
    player.play(SceneFile::BStart, SceneFile::AStart, {.wait = true, .notify = false});
    EXPECT_EQ(calls, 1);
    player.play(SceneFile::AStart, SceneFile::BStart, {.wait = false, .notify = false});
    player.stop();
    EXPECT_EQ(calls, 1);
}

// This test program's streams on the test server: true for each that plays,
// false for each held silent (corked).
std::vector<bool> programStreams()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(5000))
        return {};
    const QString mine = QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    std::vector<bool> streams;
    for (const QString &input :
         QString::fromUtf8(pactl.readAllStandardOutput()).split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts))
        if (input.contains(mine))
            streams.push_back(!input.contains(QStringLiteral("Corked: yes")));
    return streams;
}

TEST_F(MediaPlayerSound, TheNextPlaysStreamWaitsSilentAndGoesWithThePlayer)
{
    // Opening a file asks for the stream of its first play; each play asks
    // for the next one. Held streams are silent, and none outlives the player.
    auto server = std::make_shared<PulseServer>();
    ASSERT_TRUE(soundDeviceWorks(*server));
    {
        PulseMediaPlayer player(server);
        player.open(scene->path);
        QTest::qWait(300);
        EXPECT_EQ(programStreams(), std::vector<bool>{false}) << "no silent stream held after the open";
        player.play(SceneFile::AStart, SceneFile::BStart, {.wait = true, .notify = true});
        QTest::qWait(300);
        EXPECT_EQ(programStreams(), std::vector<bool>{false}) << "after a play, one silent stream and no other";
    }
    QTest::qWait(300);
    EXPECT_TRUE(programStreams().empty()) << "a stream outlived its player";
}

TEST_F(MediaPlayerSound, ConsecutiveStretchesFollowWithoutOverlapOrLoss)
{
    PulseMediaPlayer player;
    player.open(scene->path);
    const auto captured = record(1, [&] {
        player.play(SceneFile::AStart, SceneFile::BStart, {.wait = true, .notify = true});
        player.play(SceneFile::BStart, SceneFile::BEnd, {.wait = true, .notify = true});
    });

    // Word A is heard whole, then word B whole; anything between is silence.
    const auto a = scene->stretch(SceneFile::AStart, SceneFile::BStart);
    const auto b = scene->stretch(SceneFile::BStart, SceneFile::BEnd);
    const auto atA = locate(captured, a, 1);
    ASSERT_TRUE(atA.has_value()) << "nothing was heard";
    long atB = -1;
    for (long i = *atA + static_cast<long>(a.size()); i < static_cast<long>(captured.size()); ++i)
        if (captured[i] != 0) {
            atB = i;
            break;
        }
    ASSERT_GE(atB, 0) << "word B was not heard after word A";
    std::vector<std::int16_t> both = a;
    append(both, silence(atB - *atA - static_cast<long>(a.size())));
    append(both, b);
    EXPECT_EQ(mismatches(captured, both, *atA), 0);
    EXPECT_LT(atB - *atA - static_cast<long>(a.size()), ms(150)) << "gap between the words";
}

TEST_F(MediaPlayerSound, EachCodingIsHeardAsItDecodes)
{
    struct Case {
        const char *name;
        int coding;
        int channels;
    };
    const Case cases[] = {
        {"16-bit stereo", SF_FORMAT_PCM_16, 2},
        {"8-bit", SF_FORMAT_PCM_U8, 1},
        {"IMA ADPCM", SF_FORMAT_IMA_ADPCM, 1},
        {"MS ADPCM", SF_FORMAT_MS_ADPCM, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int16_t> samples = silence(ms(50), c.channels);
        append(samples, noise(ms(250), 7, c.channels));
        append(samples, silence(ms(50), c.channels));
        const auto path = dir.path() / "coded.wav";
        writeWave(path, samples, c.channels, c.coding);

        // What the decoder makes of frames 1500..5000.
        SoundFile file(path);
        std::vector<std::int16_t> expected(static_cast<std::size_t>(3500 * c.channels));
        ASSERT_TRUE(file.seek(1500));
        ASSERT_EQ(file.read(expected.data(), 3500), 3500);

        PulseMediaPlayer player;
        player.open(path);
        EXPECT_EQ(player.channels(), c.channels);
        EXPECT_EQ(player.sampleRate(), Rate);
        const auto captured = record(c.channels, [&] { player.play(1500, 5000, {.wait = true, .notify = false}); });
        expectExactly(captured, expected, c.channels);
    }
}

TEST_F(MediaPlayerSound, EndBeyondTheFileIsTheEnd)
{
    PulseMediaPlayer player;
    player.open(scene->path);
    const auto captured =
        record(1, [&] { player.play(SceneFile::BStart, scene->length() + 5000, {.wait = true, .notify = false}); });
    expectExactly(captured, scene->stretch(SceneFile::BStart, scene->length()));
}

TEST_F(MediaPlayerSound, PlayWithoutWaitReturnsAtOnceAndReportsWhenPlayed)
{
    PulseMediaPlayer player;
    NoticeLog notices;
    notices.attach(player);
    player.open(scene->path);
    long returnedMs = 0;
    long noticeMs = 0;
    const auto captured = record(1, [&] {
        const auto start = Clock::now();
        player.play(SceneFile::AStart, SceneFile::BStart, {.wait = false, .notify = true});
        returnedMs = elapsedMs(start);
        EXPECT_TRUE(QTest::qWaitFor([&] { return notices.count > 0; }, 3000));
        noticeMs = elapsedMs(start);
    });
    EXPECT_LT(returnedMs, 100);
    EXPECT_GE(noticeMs, 200 - 5);
    EXPECT_EQ(notices.count, 1);
    EXPECT_EQ(notices.thread, QCoreApplication::instance()->thread());
    expectExactly(captured, scene->stretch(SceneFile::AStart, SceneFile::BStart));
}

TEST_F(MediaPlayerSound, StopCloseAndDestructionCutAPlayWithoutWait)
{
    // Two seconds of sound, cut after 300 ms.
    std::vector<std::int16_t> samples = silence(ms(50));
    append(samples, noise(ms(2000), 3));
    const auto path = dir.path() / "cover.wav";
    writeWave(path, samples, 1);

    enum class How { Stop, Close, Destroy };
    for (How how : {How::Stop, How::Close, How::Destroy}) {
        SCOPED_TRACE(how == How::Stop ? "stop" : how == How::Close ? "close" : "destroy");
        auto player = std::make_unique<PulseMediaPlayer>();
        NoticeLog notices;
        notices.attach(*player);
        player->open(path);
        long cutMs = 0;
        const auto captured = record(1, [&] {
            player->play(45, player->length(), {.wait = false, .notify = true});
            QTest::qWait(300);
            const auto start = Clock::now();
            if (how == How::Stop)
                player->stop();
            else if (how == How::Close)
                player->close();
            else
                player.reset();
            cutMs = elapsedMs(start);
            QTest::qWait(300);
        });
        EXPECT_LT(cutMs, 250) << "cutting must not wait for the sound to end";
        EXPECT_EQ(notices.count, 0) << "a cut stretch is not reported as played";

        // What was heard is the start of the stretch, about the 300 ms
        // before the cut and nothing after it.
        const auto at = locate(captured, samples, 1);
        ASSERT_TRUE(at.has_value()) << "nothing was heard before the cut";
        long last = 0;
        for (long i = 0; i < static_cast<long>(captured.size()); ++i)
            if (captured[i] != 0)
                last = i;
        const long first = *at + 45;
        const long heardFrames = last - first + 1;
        EXPECT_GT(heardFrames, ms(200));
        EXPECT_LT(heardFrames, ms(1000));
        EXPECT_TRUE(std::equal(captured.begin() + first, captured.begin() + last + 1, samples.begin() + 45))
            << "what was heard is not the start of the stretch";
        if (player) {
            EXPECT_EQ(player->isOpen(), how == How::Stop);
        }
    }
}

TEST_F(MediaPlayerSound, NoticeIsDroppedWhenThePlayerIsDestroyedButNotWhenClosed)
{
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "closed");
        int notices = 0;
        auto player = std::make_unique<PulseMediaPlayer>();
        player->onNotify = [&notices] { ++notices; };
        player->open(scene->path);
        record(1, [&] {
            player->play(SceneFile::BStart, SceneFile::BEnd, {.wait = true, .notify = true});
            if (destroy)
                player.reset();
            else
                player->close();
        });
        EXPECT_EQ(notices, destroy ? 0 : 1);
    }
}

TEST_F(MediaPlayerSound, StretchesThatCannotBePlayedPlayNothingButStillGiveTheirNotice)
{
    struct Case {
        const char *name;
        long from;
        long to;
        bool open;
    };
    const long end = scene->length();
    const Case cases[] = {
        {"from after to", SceneFile::BStart, SceneFile::AStart, true},
        {"empty stretch", SceneFile::AStart, SceneFile::AStart, true},
        {"from at the end", end, end + 100, true},
        {"from beyond the end", end + 10, end + 100, true},
        {"negative from", -10, SceneFile::BStart, true},
        {"no open file", SceneFile::AStart, SceneFile::BStart, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PulseMediaPlayer player;
        NoticeLog notices;
        notices.attach(player);
        if (c.open)
            player.open(scene->path);
        long blockedMs = 0;
        const auto captured = record(1, [&] {
            const auto start = Clock::now();
            player.play(c.from, c.to, {.wait = true, .notify = true});
            player.play(c.from, c.to, {.wait = false, .notify = true});
            blockedMs = elapsedMs(start);
        });
        EXPECT_LT(blockedMs, 100);
        // An open file's stretch that cannot play is over at once: its
        // notice follows, so that a window waiting for it goes on.
        QTest::qWait(20);
        EXPECT_EQ(notices.count, c.open ? 2 : 0);
        EXPECT_FALSE(locate(captured, scene->samples, 1).has_value()) << "something was heard";
    }
}

TEST(MediaPlayer, OpenFailureNamesTheFile)
{
    TempDir dir;
    const auto text = dir.path() / "notes.wav";
    std::ofstream(text) << "not a recording\n";
    std::filesystem::create_directory(dir.path() / "folder.wav");
    const auto good = dir.path() / "good.wav";
    writeWave(good, noise(1000, 4), 1);

    const std::filesystem::path cases[] = {dir.path() / "RUSSIAN/Unit02/sounds/chap07.wav", text,
                                           dir.path() / "folder.wav"};
    for (const auto &file : cases) {
        SCOPED_TRACE(file.string());
        PulseMediaPlayer player;
        player.open(good);
        try {
            player.open(file);
            ADD_FAILURE() << "open succeeded";
        } catch (const MediaError &error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
        // The file opened before is closed all the same.
        EXPECT_FALSE(player.isOpen());
        EXPECT_EQ(player.length(), 0);
        player.play(0, 1000, {.wait = true, .notify = true}); // nothing open: nothing happens
    }
}

TEST(MediaPlayer, WithoutAWorkingSoundServerPlaysNothingAndGoesOn)
{
    TempDir dir;
    const auto path = dir.path() / "word.wav";
    writeWave(path, noise(ms(300), 5), 1);
    MuteServer mute;
    ASSERT_TRUE(mute.ok());

    const std::pair<const char *, std::string> servers[] = {
        {"no server", "unix:" + (dir.path() / "no-such-socket").string()},
        {"a server that never answers", mute.address()},
    };
    for (const auto &[name, address] : servers) {
        SCOPED_TRACE(name);
        EnvOverride server("PULSE_SERVER", address);
        PulseMediaPlayer player;
        NoticeLog notices;
        notices.attach(player);
        player.open(path);

        // A waiting play gives up after a bounded time.
        auto start = Clock::now();
        player.play(0, player.length(), {.wait = true, .notify = true});
        EXPECT_LT(elapsedMs(start), 3000);

        // A play without wait that is still trying is cut at once.
        player.play(0, player.length(), {.wait = false, .notify = true});
        QTest::qWait(50);
        start = Clock::now();
        player.stop();
        EXPECT_LT(elapsedMs(start), 250);

        // The waiting play's notice comes (nothing could be played, so the
        // stretch is over). Without a server the second play fails before the
        // stop and gives its notice too; against a silent server it is cut
        // and gives none.
        QTest::qWait(50);
        EXPECT_EQ(notices.count, std::string(name) == "no server" ? 2 : 1);
    }
}
