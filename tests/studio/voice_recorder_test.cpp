// The voice recorder against a real sound server: a known tone played into
// a null sink whose monitor stands in for the microphone comes back as a
// new wave file of that tone; a server that is missing, mute or without the
// source ends the recording with one message and no file.

#include "platform/sound_test_support.h"
#include "studio/pulse_voice_recorder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace soundtest;

namespace {

constexpr int kToneHz = 1000;
constexpr double kToneAmplitude = 0.5;

#define REQUIRE_SOUND_SERVER()                                                                                         \
    do {                                                                                                               \
        if (!std::getenv("VOCARAMA_SOUND_SERVER"))                                                                     \
            GTEST_SKIP() << "no private sound server: run the suite through bin/test, or start one with "              \
                            "'source tools/test-services; start_test_services'";                                       \
    } while (false)

struct Wave {
    int rate = 0, channels = 0;
    std::vector<std::int16_t> samples;
};

Wave readWave(const QString &path)
{
    Wave w;
    SF_INFO info{};
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!f)
        return w;
    w.rate = info.samplerate;
    w.channels = info.channels;
    w.samples.resize(std::size_t(info.frames * info.channels));
    sf_readf_short(f, w.samples.data(), info.frames);
    sf_close(f);
    return w;
}

QStringList everything(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(VoiceRecorder, RecordsTheDefaultSourceIntoANewWaveFileBesideWhatIsThere)
{
    REQUIRE_SOUND_SERVER();
    PrivateSink sink(1, PulseVoiceRecorder::kRate);
    ASSERT_TRUE(sink.ok()) << "could not load a null sink on the test sound server";
    // This process's default source is the sink's monitor, as a desktop's
    // microphone would be.
    EnvOverride source("PULSE_SOURCE", sink.monitor());
    SinePlayer tone(sink.name(), PulseVoiceRecorder::kRate, kToneHz, kToneAmplitude);
    ASSERT_TRUE(tone.ok());

    QTemporaryDir project;
    QFile mine(project.filePath(QStringLiteral("sounds/chair.wav")));
    ASSERT_TRUE(QDir().mkpath(project.filePath(QStringLiteral("sounds"))));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("a recording a person made");
    mine.close();

    PulseVoiceRecorder recorder;
    QSignalSpy levels(&recorder, &VoiceRecorder::level);
    QSignalSpy finished(&recorder, &VoiceRecorder::finished);
    QSignalSpy failed(&recorder, &VoiceRecorder::failed);
    QElapsedTimer clock;
    clock.start();
    recorder.start(project.filePath(QStringLiteral("sounds")), QStringLiteral("chair.wav"));
    EXPECT_TRUE(recorder.isRecording());
    QTest::qWait(1000);
    recorder.stop();
    const double wall = double(clock.elapsed()) / 1000.0;
    ASSERT_TRUE(finished.wait(5000)) << (failed.isEmpty() ? "" : failed[0][0].toString().toStdString());
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_FALSE(recorder.isRecording());

    // Beside the person's file, which is as it was; nothing else left behind.
    const QString file = finished[0][0].toString();
    EXPECT_EQ(file, project.filePath(QStringLiteral("sounds/chair-2.wav")));
    EXPECT_EQ(everything(project.filePath(QStringLiteral("sounds"))),
              QStringList({QStringLiteral("chair-2.wav"), QStringLiteral("chair.wav")}));
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), QByteArray("a recording a person made"));

    const Wave wave = readWave(file);
    ASSERT_EQ(wave.rate, PulseVoiceRecorder::kRate);
    ASSERT_EQ(wave.channels, 1);
    // As long as it ran, less the moment of connecting: the source kept time.
    const double seconds = double(wave.samples.size()) / wave.rate;
    EXPECT_GT(seconds, wall - 0.4);
    EXPECT_LT(seconds, wall + 0.1);

    // The tone, once the stream runs: its frequency from the zero crossings
    // and its level from the peak, over the middle of the recording.
    const std::size_t from = std::size_t(wave.rate / 5), to = wave.samples.size() - std::size_t(wave.rate / 10);
    ASSERT_GT(to, from + std::size_t(wave.rate / 2));
    int crossings = 0, peak = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        crossings += (wave.samples[i - 1] < 0) != (wave.samples[i] < 0);
        peak = std::max(peak, std::abs(int(wave.samples[i])));
    }
    const double frequency = crossings / 2.0 / (double(to - from) / wave.rate);
    EXPECT_NEAR(frequency, kToneHz, kToneHz * 0.01);
    EXPECT_NEAR(peak / 32767.0, kToneAmplitude, 0.03);

    // The level meter: some twenty peaks a second, each the tone's.
    EXPECT_NEAR(double(levels.size()), seconds * 20, 2);
    int atTone = 0;
    for (const QList<QVariant> &l : levels)
        atTone += std::abs(l[0].toFloat() - float(kToneAmplitude)) < 0.03f;
    EXPECT_GE(atTone, levels.size() - 3) << "all but the first few levels are the tone's";

    // Cancelled: nothing is kept and nothing is said.
    recorder.start(project.filePath(QStringLiteral("sounds")), QStringLiteral("chair.wav"));
    QTest::qWait(300);
    recorder.cancel();
    QTest::qWait(200);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_EQ(everything(project.filePath(QStringLiteral("sounds"))).size(), 2);
}

TEST(VoiceRecorder, AFailureIsOneMessageAndNoFile)
{
    struct Case {
        const char *name;
        bool needsServer;
        const char *expected;
    };
    const Case cases[] = {
        {"no server", false, "No sound server answers"},
        {"a server that never answers", false, "did not answer within 0.5 seconds"},
        {"no such source", true, "no microphone"},
    };
    MuteServer mute;
    ASSERT_TRUE(mute.ok());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsServer && !std::getenv("VOCARAMA_SOUND_SERVER"))
            continue;
        std::optional<EnvOverride> server, source;
        if (std::string(c.name) == "no server")
            server.emplace("PULSE_SERVER", "unix:/nonexistent/vocarama/native");
        else if (std::string(c.name) == "a server that never answers")
            server.emplace("PULSE_SERVER", mute.address());
        else
            source.emplace("PULSE_SOURCE", "vocarama_no_such_source");
        QTemporaryDir project;
        PulseVoiceRecorder recorder(std::chrono::milliseconds(500));
        QSignalSpy finished(&recorder, &VoiceRecorder::finished);
        QSignalSpy failed(&recorder, &VoiceRecorder::failed);
        recorder.start(project.path(), QStringLiteral("word.wav"));
        ASSERT_TRUE(failed.wait(5000));
        QTest::qWait(100);
        ASSERT_EQ(failed.size(), 1);
        EXPECT_TRUE(finished.isEmpty());
        EXPECT_TRUE(failed[0][0].toString().contains(QLatin1String(c.expected)))
            << failed[0][0].toString().toStdString();
        EXPECT_FALSE(recorder.isRecording());
        EXPECT_TRUE(everything(project.path()).isEmpty());
        // And it can be tried again.
        recorder.start(project.path(), QStringLiteral("word.wav"));
        EXPECT_TRUE(recorder.isRecording());
        recorder.cancel();
    }
}
