// The voice panel as the window makes it, on the test sound server: a word
// recorded from a microphone that hears a tone, then played, reaches the
// speaker sample for sample as a build prepares it.

#include "platform/sound_test_support.h"
#include "studio/installation_builder.h"
#include "studiowindow/voice_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace soundtest;

TEST(VoicePanelSound, ARecordedWordPlaysAsTheBuildPreparesIt)
{
    if (!std::getenv("VOCARAMA_SOUND_SERVER"))
        GTEST_SKIP() << "no private sound server: run the suite through bin/test, or start one with "
                        "'source tools/test-services; start_test_services'";
    QTemporaryDir temp;
    EnvOverride cache("XDG_CACHE_HOME", QFile::encodeName(temp.filePath(QStringLiteral("cache"))).toStdString());
    // The microphone: a sink that hears a tone, its monitor the default source.
    PrivateSink microphone(1, 48000);
    ASSERT_TRUE(microphone.ok());
    EnvOverride source("PULSE_SOURCE", microphone.monitor());
    SinePlayer tone(microphone.name(), 48000, 660, 0.3);
    ASSERT_TRUE(tone.ok());
    // The speaker: the default sink from here on, at the scenes' rate, so
    // that what plays comes back sample for sample.
    PrivateSink speaker(1);
    ASSERT_TRUE(speaker.ok());
    Capture capture(speaker.monitor(), 1);
    ASSERT_TRUE(capture.ok());
    speaker.restart();

    const QString project = temp.filePath(QStringLiteral("project"));
    VoicePanel panel;
    QSignalSpy chosen(&panel, &VoicePanel::soundChosen);
    panel.setWord(project, {}, QStringLiteral("en"), QStringLiteral("chair"));
    auto *record = panel.findChild<QPushButton *>(QStringLiteral("recordButton"));
    auto *play = panel.findChild<QPushButton *>(QStringLiteral("playButton"));
    auto *status = panel.findChild<QLabel *>(QStringLiteral("statusLabel"));
    record->click();
    QTest::qWait(700);
    record->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chosen.isEmpty(); }, 5000)) << status->text().toStdString();
    EXPECT_EQ(chosen[0][0].value<SoundSource>(), SoundSource::fromFile(QStringLiteral("sounds/chair.wav")));
    const QVector<qint16> prepared = PrepareRecording(project + QStringLiteral("/sounds/chair.wav"));
    ASSERT_GT(prepared.size(), 22050 / 2);

    const long before = capture.frames();
    play->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return capture.frames() > before + prepared.size() + ms(200); }, 5000));
    const std::vector<std::int16_t> heard = capture.stop();
    const std::vector<std::int16_t> expected(prepared.begin(), prepared.end());
    const auto at = locate(heard, expected, 1);
    ASSERT_TRUE(at.has_value()) << "nothing was heard";
    EXPECT_EQ(mismatches(heard, expected, *at), 0);
}
