// A recording made ready for a scene, whatever the teacher recorded it as:
// every format libsndfile reads, integer or floating point, any rate, any
// channels, loud or soft, with silence around it.

#include "authoring/recording_joiner.h"
#include "studio/installation_builder.h"
#include "studio/sound_decoder.h"
#include "studio_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace studio_test;

namespace {

struct Format {
    const char *name;
    int format;
    const char *extension;
};

double rmsDb(const QVector<qint16> &s, qsizetype from, qsizetype to)
{
    double sum = 0;
    for (qsizetype i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return 10 * std::log10(sum / double(to - from) / (32768.0 * 32768.0));
}

} // namespace

TEST(RecordingPreparation, EveryFormatComesOutAtTheScenesRateCutAndEvened)
{
    QTemporaryDir temp;
    const Format formats[] = {
        {"WAV 16-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_16, "wav"},
        {"WAV 8-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, "wav"},
        {"WAV float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, "wav"},
        {"FLAC", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, "flac"},
        {"Ogg Vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS, "ogg"},
        {"MP3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, "mp3"},
    };
    const int rates[] = {8000, 22050, 44100, 48000};
    std::vector<double> levels;
    int made = 0;
    for (const Format &f : formats) {
        for (int i = 0; i < 4; ++i) {
            Tone tone;
            tone.format = f.format;
            tone.rate = rates[i];
            tone.channels = 1 + i % 2;
            tone.leadMs = 50 + 150 * i;
            tone.toneMs = 400 + 100 * i;
            tone.tailMs = 250;
            tone.amplitude = 0.02 + 0.15 * i; // from -34 to -5 dB full scale
            SF_INFO check{};
            check.samplerate = tone.rate;
            check.channels = tone.channels;
            check.format = f.format;
            if (!sf_format_check(&check))
                continue;
            SCOPED_TRACE(std::string(f.name) + " at " + std::to_string(tone.rate) + " Hz");
            const QString file = temp.filePath(QStringLiteral("%1-%2.%3").arg(made++).arg(i).arg(f.extension));
            writeTone(file, tone);
            QVector<qint16> clip;
            try {
                clip = PrepareRecording(file);
            } catch (const std::exception &e) {
                ADD_FAILURE() << e.what();
                continue;
            }
            // The tone starts kLeadIn into the clip and lasts its length;
            // the lossy codecs smear its edges by a few milliseconds.
            qsizetype first = -1, last = -1;
            for (qsizetype k = 0; k < clip.size(); ++k)
                if (std::abs(clip[k]) > 328) {
                    if (first < 0)
                        first = k;
                    last = k;
                }
            ASSERT_GE(first, 0);
            const bool lossy = (f.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG || (f.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
            EXPECT_NEAR(double(first), kLeadIn, lossy ? 22050 * 8 / 1000 : 2);
            EXPECT_NEAR((last - first + 1) * 1000.0 / 22050, tone.toneMs, lossy ? 60 : 2);
            EXPECT_NEAR(double(clip.size() - 1 - last), kLeadOut, lossy ? 22050 * 60 / 1000 : 2);
            levels.push_back(rmsDb(clip, first + 22050 / 20, last - 22050 / 20));
        }
    }
    EXPECT_GE(made, 16) << "too few formats could be written here";
    // Evened: a 440 Hz tone at -20 LUFS is some -20 dB RMS, however loud it
    // was recorded.
    for (double l : levels)
        EXPECT_NEAR(l, levels.front(), 1.0);
}

TEST(RecordingPreparation, SilenceOrNoRecordingIsRefused)
{
    QTemporaryDir temp;
    Tone silent;
    silent.amplitude = 0.001; // below the audible level
    writeTone(temp.filePath(QStringLiteral("quiet.wav")), silent);
    EXPECT_THROW(PrepareRecording(temp.filePath(QStringLiteral("quiet.wav"))), SoundError);
    QFile junk(temp.filePath(QStringLiteral("junk.wav")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("RIFF0000WAVEfmt nothing here");
    junk.close();
    EXPECT_THROW(PrepareRecording(junk.fileName()), SoundError);
    EXPECT_FALSE(SoundProblem(junk.fileName()).isEmpty());
    EXPECT_THROW(PrepareRecording(temp.filePath(QStringLiteral("none.wav"))), SoundError);
    EXPECT_THROW(PrepareRecording(temp.path()), SoundError) << "a directory";
}

// A scene's recording: each word starts kLeadIn into its segment; the first
// segment starts at sample 45, where the program starts playing.
TEST(RecordingPreparation, WordsJoinIntoSegments)
{
    const QVector<qint16> a(1000, 7), b(500, 9);
    const JoinedRecording joined = JoinRecordings({a, b}, 100);
    EXPECT_EQ(joined.ends, (QVector<qsizetype>{45 + 1000 + 100, 45 + 1000 + 100 + 500 + 100}));
    EXPECT_EQ(joined.samples.size(), joined.ends.last());
    EXPECT_EQ(joined.samples[44], 0);
    EXPECT_EQ(joined.samples[45], 7);
    EXPECT_EQ(joined.samples[45 + 1000 + 100], 9);
}
