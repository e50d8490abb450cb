// A project built and read back by the program's own readers: the same
// words, marker positions (within a window pixel after the program's
// placement) and segment boundaries as authored, in three scripts.

#include "scripts/accessible_word.h"
#include "context/app_context.h"
#include "context/config_reader.h"
#include "core/text_input.h"
#include "authoring/edition_plan.h"
#include "authoring/picture_composer.h"
#include "authoring/scene_geometry.h"
#include "core/symbol_table.h"
#include "platform/sound_file.h"
#include "scene/coords_reader.h"
#include "scene/marker_placement.h"
#include "scene/palette_picture.h"
#include "scene/sound_list.h"
#include "studio/installation_builder.h"
#include "studio_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace studio_test;
namespace fs = std::filesystem;

namespace {

// Every built recording must be mono at this rate; the segment checks below turn samples into
// milliseconds with it, so 20 ms is 441 samples.
constexpr int kRate = 22050;

// Reads a built sound whole as 16-bit samples; a wrong channel count, rate or short read is
// recorded as a failure but the test goes on, and unread samples stay zero.
std::vector<std::int16_t> readAll(const fs::path &file)
{
    SoundFile sound(file);
    EXPECT_EQ(sound.channels(), 1);
    EXPECT_EQ(sound.sampleRate(), kRate);
    std::vector<std::int16_t> samples(std::size_t(sound.frames()));
    EXPECT_EQ(sound.read(samples.data(), sound.frames()), sound.frames());
    return samples;
}

double rmsDb(const std::vector<std::int16_t> &s, long from, long to)
{
    double sum = 0;
    for (long i = from; i < to; ++i)
        sum += double(s[std::size_t(i)]) * s[std::size_t(i)];
    return 10 * std::log10(sum / double(to - from) / (32768.0 * 32768.0));
}

// Tools come from the build-time VOCARAMA_TOOLS_DIR; the work directory lies inside the temporary
// directory, so it goes when the test ends.
BuildOptions options(const QTemporaryDir &temp)
{
    BuildOptions o;
    o.toolsDir = QStringLiteral(VOCARAMA_TOOLS_DIR);
    o.workDir = temp.filePath(QStringLiteral("work"));
    return o;
}

} // namespace

// The parameter is the code of the language learned, one of those instantiated below.
class RoundTrip : public ::testing::TestWithParam<const char *> {};

TEST_P(RoundTrip, WordsMarkersAndSegmentsReadBackAsAuthored)
{
    const QString learn = QString::fromLatin1(GetParam());
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const Project project = threeTopicProject(temp.filePath(QStringLiteral("project")), learn);
    const QString install = temp.filePath(QStringLiteral("install"));
    // A throwing build becomes a fatal failure carrying its message, so nothing is read from a
    // half-built installation.
    try {
        BuildInstallation(project, options(temp), install);
    } catch (const std::exception &e) {
        FAIL() << e.what();
    }

    // Read back in the program's order: the configuration first, then the edition from its
    // language keys; the edition's scene script decides how foreign words are decoded.
    AppContext ctx(install.toStdString());
    ReadConfig(TextInput(ctx.resolve(kConfigFileName), kConfigFileName), nullptr, ctx.basic);
    ctx.edition = Edition::of(ctx.basic.LangKey, ctx.basic.SecondLang);
    EXPECT_EQ(ctx.basic.LangKey.str(), EditionPlan::of(project.edition).key.toStdString());
    ASSERT_EQ(ctx.basic.TopicCaptionCount, 3);
    const Script script = ctx.edition.sceneScript(0);

    for (int t = 0; t < 3; ++t) {
        const ProjectTopic &topic = project.topics[t];
        SCOPED_TRACE(topic.caption().toStdString());
        // The caption comes back with one leading space before the authored name.
        EXPECT_EQ(ctx.basic.TopicCaptions[0][t + 1].str(), " " + topic.caption().toStdString());
        // Its button's symbol (the project gives none: the photo stands for it).
        const char *symbol = SymbolFileForKey(ctx.basic.TopicCaptions[0][t + 1].str().substr(0, 6));
        ASSERT_NE(symbol, nullptr);
        const QImage symbolPicture(QString::fromStdString(ctx.resolve(std::string("vxsymbol\\") + symbol).string()));
        EXPECT_EQ(symbolPicture.size(), QSize(32, 32)) << symbol;
        // Two-digit topic number ("01" to "03"), shared by the coordinates, picture and sound file
        // names.
        const std::string no = "0" + std::to_string(t + 1);
        const std::string coords = "alphs\\Unit01\\pic" + no;
        // ReadCoords refills ctx.scene for each topic, so each topic is checked in full before the
        // next is read.
        ReadCoords(TextInput(ctx.resolve(coords), coords), SceneWordSource{}, ctx.scene);
        ASSERT_EQ(ctx.scene.SceneWordCount, 3);

        // The words, decoded as a screen reader gets them.
        for (int r = 1; r <= 3; ++r) {
            const ProjectMarker &m = topic.markers[r - 1];
            EXPECT_EQ(accessibleWord(Script::Plain, ctx.scene.SceneEnglish[r].str()), m.word(QStringLiteral("en")));
            EXPECT_EQ(accessibleWord(script, ctx.scene.SceneForeign[r].str()), m.word(learn)) << "region " << r;
        }

        // The markers: where the program places them, on the photo.
        const CropMapping mapping{topic.crop};
        // One window pixel measured in photo pixels, the tolerance for a marker's position.
        const double pixel = topic.crop.width() / kImageWidth;
        const fs::path pictureFile = ctx.resolve(ctx.basic.LangKey.str() + "\\Unit01\\pictures\\scene" + no + ".bmp");
        const QImage picture = ReadPalettePicture(pictureFile, "scene");
        ASSERT_EQ(picture.size(), QSize(640, 200));
        for (int r = 1; r <= 3; ++r) {
            const RegionPoint p = ctx.scene.RegionPos[r];
            const MarkerPlace place = PlaceMarker(p.X, p.Y, kWindowWidth, kWindowHeight);
            // The marker's centre relative to the image: its placed top-left less the image's
            // origin, plus half the badge width and half the label height.
            const QPointF centre(place.left - kImageLeft + MarkerBadgeWidth(r) / 2.0, place.top - kImageTop + kLabelHeight / 2.0);
            const QPointF onPhoto = mapping.toPhoto(centre);
            EXPECT_LE(std::abs(onPhoto.x() - topic.markers[r - 1].point.x()), pixel + 1e-6) << "region " << r;
            EXPECT_LE(std::abs(onPhoto.y() - topic.markers[r - 1].point.y()), pixel + 1e-6) << "region " << r;
            // The badge is painted where the program puts the number.
            const QPoint at(int(centre.x() * 640 / 618), int(centre.y() * 150 / 315));
            // Only the RGB bytes are compared; the alpha byte is masked off.
            EXPECT_EQ(picture.pixel(at) & 0xFFFFFF, kBadgeColour & 0xFFFFFF) << "region " << r;
        }

        // The segments: each region's list names its recordings in order;
        // each segment starts at most 20 ms before its tone and holds the
        // whole tone.
        const std::vector<std::int16_t> sound =
            readAll(ctx.resolve(ctx.basic.LangKey.str() + "\\Unit01\\sounds\\chap" + no + ".wav"));
        const int segments = ctx.scene.SceneSoundCount;
        // The first topic's markers each add an English recording, so it has six segments; the
        // others have three.
        ASSERT_EQ(segments, t == 0 ? 6 : 3);
        // The last segment's end must be exactly the file's length.
        ASSERT_EQ(long(sound.size()), ctx.scene.SegmentEnds[segments]);
        std::vector<double> loudness;
        for (int r = 1; r <= 3; ++r) {
            const SoundListWalk walk = walkWholeList(ctx.scene.RegionSounds[r]);
            std::vector<int> played;
            for (const SoundListStep &s : walk.plays)
                played.push_back(s.segment);
            // In the first topic region r plays its English segment 2r-1, then the learned word
            // 2r; elsewhere it plays segment r alone.
            const std::vector<int> want = t == 0 ? std::vector<int>{2 * r - 1, 2 * r} : std::vector<int>{r};
            EXPECT_EQ(played, want) << "region " << r;
            for (std::size_t i = 0; i < played.size(); ++i) {
                const int s = played[i];
                // The first of the first topic's pair is the English recording, written at 250 ms.
                const Tone tone = t == 0 && i == 0 ? [&] { Tone e = toneOf(t, r - 1); e.toneMs = 250; return e; }()
                                                   : toneOf(t, r - 1);
                const std::optional<SampleRange> range = segmentRange(ctx.scene.SegmentEnds, s, int(sound.size()));
                ASSERT_TRUE(range);
                long first = -1, last = -1;
                for (long k = range->from; k < range->to; ++k)
                    if (std::abs(sound[std::size_t(k)]) > 328) {
                        if (first < 0)
                            first = k;
                        last = k;
                    }
                ASSERT_GE(first, 0) << "segment " << s << " is silent";
                EXPECT_LE(first - range->from, kRate * 20 / 1000) << "segment " << s << " starts long before its word";
                const double heardMs = (last - first + 1) * 1000.0 / kRate;
                // The heard length must match the written tone within 6 ms at the built rate.
                EXPECT_NEAR(heardMs, tone.toneMs, 6) << "segment " << s;
                // Only each region's last segment, the learned-language word, goes into the
                // loudness comparison.
                if (i == played.size() - 1)
                    loudness.push_back(rmsDb(sound, first, last + 1));
            }
        }
        // The words' loudness is evened (the tones differ by up to 12 dB).
        for (double l : loudness)
            EXPECT_NEAR(l, loudness.front(), 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, RoundTrip, ::testing::Values("es", "ru", "ko"));

// A project without a cover recording still gives the cover a recording
// the program can open: a moment of silence.
TEST(RoundTripCover, NoCoverRecordingGivesSilence)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    Project project = threeTopicProject(temp.filePath(QStringLiteral("project")), QStringLiteral("es"));
    // One topic is enough here, and clearing the cover sound makes the build supply its own.
    project.topics.resize(1);
    project.coverSound = {};
    const QString install = temp.filePath(QStringLiteral("install"));
    ASSERT_NO_THROW(BuildInstallation(project, options(temp), install));
    const std::vector<std::int16_t> cover = readAll((install + QStringLiteral("/cover.wav")).toStdString());
    // More than 45 samples, and every one of them zero; the assertion stops at the first non-zero
    // sample.
    EXPECT_GT(cover.size(), 45u);
    for (std::int16_t s : cover)
        ASSERT_EQ(s, 0);
}
