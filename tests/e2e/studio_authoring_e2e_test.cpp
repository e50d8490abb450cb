// The whole authoring path, as a teacher and then a learner take it, on the
// test X server with the private sound server: in Vocarama Studio a new
// Russian project from two photos, markers placed with the mouse on the
// scene preview, their words typed (in Cyrillic too), one word recorded
// from a microphone that hears a steady tone, one synthesised; then Try it,
// and in the Vocarama it starts, the scene of the topic being edited, where
// the recorded marker pressed with the mouse shows the authored words and
// plays the recording. The windows are read over AT-SPI, as a screen reader
// reads them; the sound server's speaker is recorded while the word plays.

#include "atspi_client.h"
#include "authoring/project_file.h"
#include "e2e_support.h"
#include "platform/sound_test_support.h"
#include "studio/installation_builder.h"
#include "studio/studio_fixture.h"
#include "studio_session.h"
#include "x_session.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <iostream>

using namespace studio_e2e;

namespace {

const QString kScene = QStringLiteral("Vocarama - Scene");

// The tone the microphone hears.
constexpr int kMicrophoneRate = 48000;
constexpr double kToneHz = 660;
constexpr double kToneAmplitude = 0.3;

// Where the markers are placed, in the scene preview's coordinates, which
// are the scene window's: the garden's one, then the kitchen's three.
constexpr QPoint kGardenMarker(300, 150);
constexpr QPoint kKitchenMarkers[] = {{160, 110}, {320, 190}, {470, 120}};
const char *const kKitchenEnglish[] = {"cup", "kettle", "spoon"};
const char *const kKitchenRussian[] = {"чашка", "чайник", "ложка"};

// What a stretch of sound holds: where it is loud, its frequency from the
// zero crossings, and its level.
struct Heard {
    long first = -1, last = -1; // samples above a hundredth of full scale
    double frequency = 0;       // over the loud part, its ends left out
    double rms = 0;             // over the loud part
    double ms(int rate) const { return first < 0 ? 0 : (last - first + 1) * 1000.0 / rate; }
};

template <typename Samples>
Heard hear(const Samples &s, int rate)
{
    Heard h;
    for (long i = 0; i < long(s.size()); ++i)
        if (std::abs(int(s[i])) > 328) {
            if (h.first < 0)
                h.first = i;
            h.last = i;
        }
    if (h.first < 0)
        return h;
    const long margin = (h.last - h.first) / 10;
    const long from = h.first + margin, to = h.last - margin;
    int crossings = 0;
    double energy = 0;
    for (long i = from + 1; i <= to; ++i)
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    for (long i = h.first; i <= h.last; ++i)
        energy += double(s[i]) * double(s[i]);
    if (to > from)
        h.frequency = crossings / 2.0 / (double(to - from) / rate);
    h.rms = std::sqrt(energy / double(h.last - h.first + 1));
    return h;
}

} // namespace

class StudioAuthoringE2E : public studio_e2e::StudioE2ETest {
protected:
    void SetUp() override
    {
        StudioE2ETest::SetUp();
        if (!setUpPassed())
            return;
        if (!soundServer())
            E2E_SKIP() << "no private sound server (bin/test starts one; or 'source tools/test-services; "
                          "start_test_services')";
        if (QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty())
            E2E_SKIP() << "espeak-ng missing (tools/install-deps installs it)";
    }

    // The object of the studio's windows named `name` (and of `role`).
    AtspiClient::Found find(const QString &name, const QString &role = {}, int timeoutMs = 5000)
    {
        const AtspiClient::Found found = reader.find({}, role, name, timeoutMs);
        EXPECT_TRUE(found) << name.toStdString() << ": " << found.error.toStdString();
        return found;
    }
    // Clicks the studio's object named `name` at `at` within it (its middle
    // when not given), as the pointer would.
    bool clickOn(const QString &name, std::optional<QPoint> at = std::nullopt, const QString &role = {})
    {
        const auto found = find(name, role);
        if (!found)
            return false;
        const std::optional<QRect> place = reader.extents(found.id);
        EXPECT_TRUE(place.has_value()) << name.toStdString() << " tells no place on the screen";
        if (!place)
            return false;
        x.click(at ? place->topLeft() + *at : place->center());
        return true;
    }
    // The accessible description of the studio's object named `name`, once
    // `ready` holds for it (or after `timeoutMs`).
    template <typename Ready>
    QString describedOnce(const QString &name, Ready ready, int timeoutMs = 5000)
    {
        QString described;
        const auto found = find(name);
        if (!found)
            return {};
        poll(
            [&] {
                if (auto now = reader.info(found.id))
                    described = now->description;
                return ready(described);
            },
            timeoutMs, 100);
        return described;
    }
    // Places a marker with a click on the scene preview, once the click
    // before has become a marker.
    void placeMarker(QPoint at, int count)
    {
        ASSERT_TRUE(clickOn(QStringLiteral("Scene preview"), at));
        const QString expected =
            QStringLiteral("%1 marker%2; marker %1 selected").arg(count).arg(count == 1 ? "" : "s");
        EXPECT_EQ(describedOnce(QStringLiteral("Scene preview"), [&](const QString &d) { return d == expected; }),
                  expected);
    }
    // Imports `photo` with Scene ▸ Import Photo, its name typed into the
    // file dialog.
    void importPhoto(const QString &main, const QString &photo, QSize size)
    {
        x.key(main, QStringLiteral("ctrl+i"));
        const QString files = studioWindow(x, QStringLiteral("Import Photo"));
        ASSERT_FALSE(files.isEmpty()) << "no file dialog";
        typeText(x, files, photo);
        x.key(files, QStringLiteral("Return"));
        const QString shown = QStringLiteral("Photo %1 × %2").arg(size.width()).arg(size.height());
        EXPECT_TRUE(describedOnce(
                        QStringLiteral("Crop frame"), [&](const QString &d) { return d.startsWith(shown); }, 30000)
                        .startsWith(shown))
            << photo.toStdString() << " was not imported";
    }
    // Types the English and the Russian word of each marker into the word
    // table, from its first row.
    void typeWords(const QString &main, const QStringList &english, const QStringList &russian)
    {
        x.key(main, QStringLiteral("alt+w"));
        x.key(main, QStringLiteral("ctrl+Home"));
        x.key(main, QStringLiteral("Right"));
        for (int k = 0; k < english.size(); ++k) {
            typeText(x, main, english[k]);
            x.key(main, QStringLiteral("Return"));
            x.key(main, QStringLiteral("Right"));
            typeText(x, main, russian[k]);
            x.key(main, QStringLiteral("Return"));
            x.key(main, QStringLiteral("Left"));
            x.key(main, QStringLiteral("Down"));
        }
        for (const QString &word : russian)
            EXPECT_TRUE(reader.find({}, QStringLiteral("table cell"), word, 5000))
                << word.toStdString() << " did not arrive";
    }
    // What the voice panel says of the chosen word's sound, once it says
    // something that begins with `start`.
    QString voiceSays(const QString &start, int timeoutMs)
    {
        return describedOnce(
            QStringLiteral("Sound of the word now"), [&](const QString &d) { return d.startsWith(start); }, timeoutMs);
    }
};

TEST_F(StudioAuthoringE2E, FromPhotosToTheLearnerHearingTheRecordedWord)
{
    using namespace soundtest;
    // The microphone: a sink of its own that hears a steady tone, whose
    // monitor is the studio's default source. The speaker: another sink,
    // the default output of the studio and of the Vocarama it starts.
    PrivateSink microphone(1, kMicrophoneRate);
    ASSERT_TRUE(microphone.ok()) << "could not load a null sink on the test sound server";
    SinePlayer tone(microphone.name(), kMicrophoneRate, kToneHz, kToneAmplitude);
    ASSERT_TRUE(tone.ok());
    PrivateSink speaker(1);
    ASSERT_TRUE(speaker.ok());

    const QString garden = temp.filePath(QStringLiteral("camera/garden.png"));
    const QString kitchen = temp.filePath(QStringLiteral("camera/kitchen.png"));
    studio_test::writePhoto(garden, QSize(1600, 1000));
    studio_test::writePhoto(kitchen, QSize(2000, 1200));
    const QString folder = temp.filePath(QStringLiteral("home-project"));
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), temp.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), temp.filePath(QStringLiteral("home/config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), temp.filePath(QStringLiteral("home/cache")));
    env.insert(QStringLiteral("PULSE_SOURCE"), QString::fromStdString(microphone.monitor()));
    env.insert(QStringLiteral("PULSE_SINK"), QString::fromStdString(speaker.name()));
    QDir().mkpath(temp.filePath(QStringLiteral("home")));
    x.start(temp.path().toStdString(), true, {}, env);
    const QString problem = reader.start(x.process().processId());
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    ASSERT_TRUE(reader.waitForApp(15000));
    QString main = studioWindow(x, QStringLiteral("Vocarama Studio"));
    ASSERT_FALSE(main.isEmpty()) << "no studio window";

    // File ▸ New Project: Russian for English speakers, a title, a folder.
    x.key(main, QStringLiteral("ctrl+n"));
    const QString dialog = studioWindow(x, QStringLiteral("New Project"));
    ASSERT_FALSE(dialog.isEmpty()) << "no New Project dialog";
    const auto languages = find(QStringLiteral("Spanish for English speakers"), QStringLiteral("combo box"), 10000);
    ASSERT_TRUE(languages);
    for (int i = 0; i < 10; ++i) {
        const auto now = reader.info(languages.id);
        if (now && now->name == QStringLiteral("Russian for English speakers"))
            break;
        x.key(dialog, QStringLiteral("Down"));
    }
    ASSERT_EQ(reader.info(languages.id).value_or(AccessibleInfo{}).name,
              QStringLiteral("Russian for English speakers"));
    x.key(dialog, QStringLiteral("Tab"));
    typeText(x, dialog, QStringLiteral("Home words"));
    x.key(dialog, QStringLiteral("Tab"));
    x.key(dialog, QStringLiteral("ctrl+a"));
    typeText(x, dialog, folder);
    x.key(dialog, QStringLiteral("Return"));
    main = studioWindow(x, QStringLiteral("Home words"));
    ASSERT_FALSE(main.isEmpty()) << "no project window";

    // The first topic comes with its photo; one marker, its words.
    importPhoto(main, garden, QSize(1600, 1000));
    ASSERT_TRUE(reader.find({}, QStringLiteral("list item"), QStringLiteral("garden"), 5000))
        << "no topic made of the photo";
    placeMarker(kGardenMarker, 1);
    typeWords(main, {QStringLiteral("tree")}, {QString::fromUtf8("дерево")});

    // The second topic, added with the mouse, and its photo; three markers,
    // their words.
    ASSERT_TRUE(clickOn(QStringLiteral("Add topic"), std::nullopt, QStringLiteral("push button")));
    const QString ask = studioWindow(x, QStringLiteral("Add Topic"));
    ASSERT_FALSE(ask.isEmpty()) << "no Add Topic dialog";
    typeText(x, ask, QStringLiteral("Kitchen"));
    x.key(ask, QStringLiteral("Return"));
    ASSERT_TRUE(reader.find({}, QStringLiteral("list item"), QStringLiteral("Kitchen"), 5000))
        << "the topic was not added";
    importPhoto(main, kitchen, QSize(2000, 1200));
    for (int k = 0; k < 3; ++k)
        placeMarker(kKitchenMarkers[k], k + 1);
    QStringList english, russian;
    for (int k = 0; k < 3; ++k) {
        english << QString::fromUtf8(kKitchenEnglish[k]);
        russian << QString::fromUtf8(kKitchenRussian[k]);
    }
    typeWords(main, english, russian);

    // Marker 2, chosen on the preview, recorded: Record, a second and a half
    // of the microphone, Stop.
    ASSERT_TRUE(clickOn(QStringLiteral("Scene preview"), kKitchenMarkers[1]));
    EXPECT_EQ(describedOnce(QStringLiteral("Scene preview"),
                            [](const QString &d) { return d.endsWith(QStringLiteral("marker 2 selected")); }),
              QStringLiteral("3 markers; marker 2 selected"));
    ASSERT_TRUE(clickOn(QStringLiteral("Record the word"), std::nullopt, QStringLiteral("push button")));
    ASSERT_TRUE(reader.find({}, QStringLiteral("push button"), QStringLiteral("Stop recording"), 5000))
        << "the recording did not start";
    QThread::msleep(1500); // the length of the recording
    ASSERT_TRUE(clickOn(QStringLiteral("Stop recording"), std::nullopt, QStringLiteral("push button")));
    // The panel tells the new recording, then what the word sounds like now:
    // the recording's file in the project's folder.
    QString recorded;
    poll(
        [&] {
            recorded = voiceSays(QStringLiteral("Record"), 1000);
            return recorded.startsWith(QStringLiteral("Recorded: sounds/")) ||
                   recorded.startsWith(QStringLiteral("Recording: sounds/"));
        },
        20000);
    ASSERT_TRUE(recorded.contains(QStringLiteral(": sounds/"))) << recorded.toStdString();
    recorded = recorded.section(QStringLiteral(": "), 1);
    const QString recording = folder + QLatin1Char('/') + recorded;
    ASSERT_TRUE(QFileInfo(recording).isFile()) << recording.toStdString();

    // Marker 3 synthesised: the synthesiser says it.
    ASSERT_TRUE(clickOn(QStringLiteral("Scene preview"), kKitchenMarkers[2]));
    EXPECT_EQ(describedOnce(QStringLiteral("Scene preview"),
                            [](const QString &d) { return d.endsWith(QStringLiteral("marker 3 selected")); }),
              QStringLiteral("3 markers; marker 3 selected"));
    ASSERT_TRUE(clickOn(QStringLiteral("Synthesize the word"), std::nullopt, QStringLiteral("push button")));
    const QString spoken = voiceSays(QStringLiteral("Playing."), 30000);
    EXPECT_EQ(spoken, QStringLiteral("Playing. Synthesised (voice ru)"));

    // Saved, the project holds what was authored: the kitchen second, its
    // markers' words, the recording of marker 2 and the others synthesised.
    x.key(main, QStringLiteral("ctrl+s"));
    Project saved;
    const QString projectFile = folder + QStringLiteral("/project.json");
    poll(
        [&] {
            try {
                saved = LoadProject(projectFile);
            } catch (const std::exception &) {
                return false;
            }
            return saved.topics.size() == 2 && saved.topics[1].markers.size() == 3 &&
                   saved.topics[1].markers[1].sound.kind == SoundSource::Kind::File;
        },
        5000);
    ASSERT_EQ(saved.topics.size(), 2) << "the project was not saved";
    EXPECT_EQ(saved.topics[0].caption(), QStringLiteral("garden"));
    EXPECT_EQ(saved.topics[1].caption(), QStringLiteral("Kitchen"));
    ASSERT_EQ(saved.topics[1].markers.size(), 3);
    for (int k = 0; k < 3; ++k) {
        const ProjectMarker &m = saved.topics[1].markers[k];
        EXPECT_EQ(m.word(QStringLiteral("en")), english[k]);
        EXPECT_EQ(m.word(QStringLiteral("ru")), russian[k]);
        EXPECT_EQ(m.sound, k == 1 ? SoundSource::fromFile(recorded) : SoundSource::synthesize()) << "marker " << k + 1;
    }

    // Try it (F5): once built, Vocarama opens at once at the kitchen, the
    // topic being edited, over its main window: no cover, no About.
    x.key(main, QStringLiteral("F5"));
    QStringList titles;
    auto shown = [&] {
        vocarama_ = vocaramaOf(x);
        titles.clear();
        if (vocarama_ != 0)
            for (const QString &w : windowsOf(x, vocarama_, QStringLiteral(".")))
                titles << QString::fromUtf8(x.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), w}))
                              .trimmed();
        titles.sort();
        return !titles.isEmpty();
    };
    ASSERT_TRUE(poll(shown, 240000, 200)) << "Vocarama did not start";
    EXPECT_TRUE(poll([&] { return shown() && titles.contains(kScene); }, 20000));
    EXPECT_EQ(titles.join(QStringLiteral(" | ")).toStdString(), "Vocarama | Vocarama - Scene")
        << "the windows of Vocarama, the main window and the scene alone";
    const QString scene = windowsOf(x, vocarama_, QStringLiteral("^%1$").arg(kScene)).value(0);
    ASSERT_FALSE(scene.isEmpty()) << "no scene window";
    const QString learnerMain = windowsOf(x, vocarama_, QStringLiteral("^Vocarama$")).value(0);
    EXPECT_TRUE(stackedAbove(x, scene, learnerMain)) << "the scene is not over the main window";
    AtspiClient learner;
    const QString joined = learner.start(vocarama_);
    ASSERT_TRUE(joined.isEmpty()) << joined.toStdString();
    ASSERT_TRUE(learner.waitForApp(15000)) << "Vocarama is not on the accessibility bus";
    const auto marker = learner.find(kScene, QStringLiteral("push button"), QStringLiteral("2, kettle"), 10000);
    ASSERT_TRUE(marker) << "the kitchen's marker 2 is not in the scene: " << marker.error.toStdString();

    // Marker 2 pressed with the mouse where it was placed: the authored words
    // show, and the recording plays, whole, at the tone it recorded.
    Capture capture(speaker.monitor(), 1);
    ASSERT_TRUE(capture.ok());
    speaker.restart();
    ASSERT_TRUE(poll([&] { return capture.frames() > ms(200); }, 5000)) << "the speaker's monitor records nothing";
    const QRect window = x.geometry(scene);
    x.click(window.topLeft() + kKitchenMarkers[1]);
    const bool played = poll([&] { return processPlays(x, vocarama_); }, 5000);
    EXPECT_TRUE(played) << "nothing plays after the press";
    const bool ended = played && poll([&] { return !processPlays(x, vocarama_); }, 15000);
    EXPECT_TRUE(ended) << "the word does not end";
    QThread::msleep(300); // the monitor's last milliseconds
    const std::vector<std::int16_t> heard = capture.stop();

    auto box = [&](const QString &name, const QString &word) {
        const auto found = learner.find(kScene, {}, name);
        if (!found)
            return found.error;
        std::optional<QString> text = found.info.text;
        poll(
            [&] {
                if (auto now = learner.info(found.id))
                    text = now->text;
                return text == word;
            },
            5000, 100);
        return text.value_or(QStringLiteral("(no text)"));
    };
    EXPECT_EQ(box(QStringLiteral("English word"), english[1]), english[1]);
    EXPECT_EQ(box(QStringLiteral("Russian word"), russian[1]), russian[1]);

    const QVector<qint16> prepared = PrepareRecording(recording);
    const Heard authored = hear(prepared, Rate);
    const Heard inScene = hear(heard, Rate); // what the learner hears
    std::cout << "[ sound ] prepared " << authored.ms(Rate) << " ms at " << authored.frequency << " Hz, rms "
              << authored.rms << "; heard " << inScene.ms(Rate) << " ms at " << inScene.frequency << " Hz, rms "
              << inScene.rms << "\n";
    ASSERT_GT(authored.ms(Rate), 1000) << "the recording holds too little of the tone";
    EXPECT_NEAR(authored.frequency, kToneHz, kToneHz * 0.01) << "the recording is not of the microphone's tone";
    ASSERT_GE(inScene.first, 0) << "nothing was heard";
    EXPECT_NEAR(inScene.frequency, kToneHz, kToneHz * 0.01);
    // Whole: the first milliseconds of a stream may be missing from such a
    // capture.
    EXPECT_NEAR(inScene.ms(Rate), authored.ms(Rate), 40);
    EXPECT_NEAR(inScene.rms, authored.rms, authored.rms * 0.1);

    // Quitting closes the studio and the Vocarama it started.
    x.key(main, QStringLiteral("ctrl+q"));
    EXPECT_TRUE(x.waitForExit(10000));
    const qint64 tried = vocarama_;
    EXPECT_TRUE(poll([&] { return ::kill(pid_t(tried), 0) != 0; }, 5000)) << "Vocarama stayed";
}
