// The program as a keyboard user and a screen reader meet it: the real
// program on the test X server, driven by keys alone or by a screen reader's
// actions, its accessibility tree read over AT-SPI (atspi_probe.py) on the
// private session bus that dbus-run-session gives this test program
// (tests/e2e/CMakeLists.txt).

#include "scene/marker_placement.h"
#include "support/test_context.h"
#include "tools/demo_install.h"
#include "atspi_e2e_test.h"
#include "atspi_client.h"
#include "e2e_support.h"
#include "fixture_installation.h"
#include "x_session.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#ifdef VOCARAMA_STUDIO
#include "studio/studio_fixture.h"

#include <algorithm>
#include <csignal>
#endif

#include <gtest/gtest.h>

#include <iostream>

namespace fs = std::filesystem;

namespace {

const QString kScene = QStringLiteral("Vocarama - Scene");
const QString kButton = QStringLiteral("push button");
const QString kQuiz = QStringLiteral("QuizForm");

// Whether every letter of `word` is one of `script`'s (blanks aside), and it has one.
bool writtenIn(const QString &word, QChar::Script script)
{
    bool letters = false;
    for (const QChar c : word) {
        if (c.isSpace())
            continue;
        if (c.script() != script)
            return false;
        letters = true;
    }
    return letters;
}

// The scene window's English word box, in its coordinates.
const QRect kEnglishBox(2 + 6, 317 + 6, 500, 50);
const QRect kForeignBox(2 + 6, 317 + 66, 500, 50);

} // namespace

class AccessibilityE2E : public AtspiE2ETest {
protected:
    // Starts the program in `dir` with its widgets exposed to AT-SPI, and
    // the probe for it.
    void start(const fs::path &dir)
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        x.start(dir, soundServer(), {}, env);
        const QString problem = reader.start(x.process().processId());
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }

    // The cover's and About's default buttons, by keys; the main window.
    QString greetByKeys()
    {
        passSoundMessage(x, soundServer());
        auto cover = x.waitForWindow(QStringLiteral("Vocarama - Russian"), 15000);
        EXPECT_TRUE(cover.has_value()) << "no cover window";
        if (!cover)
            return {};
        x.key(*cover, QStringLiteral("Return"));
        auto about = x.waitForWindow(QStringLiteral("About"), 10000);
        EXPECT_TRUE(about.has_value()) << "no About window";
        if (!about)
            return {};
        x.key(*about, QStringLiteral("Return"));
        auto main = x.waitForWindow(QStringLiteral("Vocarama"), 10000);
        EXPECT_TRUE(main.has_value()) << "no main window";
        return main.value_or(QString());
    }

    // The main window after the greeting, with the program on the bus.
    QString greetAndJoin()
    {
        const QString main = greetByKeys();
        EXPECT_TRUE(reader.waitForApp(10000)) << "the program is not on the accessibility bus";
        return main;
    }

    // Presses the topic button captioned `topic` as a screen reader does;
    // the scene window.
    std::optional<QString> openTopic(const QString &topic)
    {
        const auto button = reader.find(QStringLiteral("Vocarama"), kButton, topic);
        EXPECT_TRUE(button) << button.error.toStdString();
        if (!button)
            return std::nullopt;
        const QJsonObject pressed = reader.act(button.id, QStringLiteral("Press"));
        EXPECT_TRUE(pressed.value(QStringLiteral("ok")).toBool())
            << QJsonDocument(pressed).toJson().toStdString();
        return x.waitForWindow(kScene, 10000);
    }

    // The box named `name` once it tells `text`; what it tells last.
    AccessibleInfo wordBox(const QString &name, const QString &text)
    {
        const auto box = reader.find(kScene, {}, name);
        EXPECT_TRUE(box) << box.error.toStdString();
        if (!box)
            return {};
        AccessibleInfo info = box.info;
        poll([&] {
            if (auto now = reader.info(box.id))
                info = *now;
            return info.text == text;
        }, 5000, 100);
        return info;
    }

    // The scene's Quiz button, pressed as a screen reader does; the quiz window.
    std::optional<QString> openQuiz()
    {
        const auto quiz = reader.find(kScene, kButton, QStringLiteral("Quiz"));
        EXPECT_TRUE(quiz) << quiz.error.toStdString();
        if (!quiz)
            return std::nullopt;
        reader.act(quiz.id, QStringLiteral("Press"));
        return x.waitForWindow(kQuiz, 10000);
    }

    // The quiz box named `name` once it tells a word.
    AccessibleInfo quizBox(const QString &name)
    {
        const auto box = reader.find(kQuiz, {}, name);
        EXPECT_TRUE(box) << name.toStdString() << ": " << box.error.toStdString();
        if (!box)
            return {};
        AccessibleInfo info = box.info;
        poll([&] {
            if (auto now = reader.info(box.id))
                info = *now;
            return info.text && !info.text->isEmpty();
        }, 5000, 100);
        return info;
    }

    // The demo `edition`'s Living Room, opened by a screen reader after the
    // greeting; the scene window.
    std::optional<QString> openDemoLivingRoom(const char *edition)
    {
        start(demo::demoDir() / edition);
        if (greetAndJoin().isEmpty())
            return std::nullopt;
        return openTopic(QStringLiteral("Living Room"));
    }

    // Presses the scene's marker 1, "window", as a screen reader does; false
    // when the scene has none.
    bool pressTheWindow()
    {
        const auto marker = reader.find(kScene, kButton, QStringLiteral("1, window"));
        EXPECT_TRUE(marker) << marker.error.toStdString();
        if (!marker)
            return false;
        reader.act(marker.id, QStringLiteral("Press"));
        return true;
    }

    // The fixture installation's Living Room (region 2 a three-second word),
    // opened by a screen reader after the greeting; the scene window.
    std::optional<QString> openFixtureScene()
    {
        writeInstallation(fixture);
        start(fixture.path());
        if (greetAndJoin().isEmpty())
            return std::nullopt;
        return openTopic(QStringLiteral("Living Room"));
    }

    TempInstall fixture; // outlives the program
    XSession x;
    AtspiClient reader;
};

// Keys alone: the topic buttons take the focus and Space presses one; Tab
// reaches the markers and Space presses one; typing a number presses that
// marker. Each press is heard and its word shown.
TEST_F(AccessibilityE2E, KeyboardAloneOpensATopicAndPlaysAWord)
{
    TempInstall dir;
    writeInstallation(dir);
    start(dir.path());
    const QString main = greetAndJoin();
    ASSERT_FALSE(main.isEmpty());

    // The reader tells which button has the focus.
    auto focused = [&](const QString &window) -> std::optional<AccessibleInfo> {
        for (const AccessibleInfo &b : reader.list(window, kButton))
            if (b.has("focused"))
                return b;
        return std::nullopt;
    };
    auto focusedName = [&](const QString &window) {
        const auto f = focused(window);
        return f ? f->name.trimmed() : QStringLiteral("(none)");
    };
    // The window given the keyboard, the first topic button has the focus;
    // Tab goes round the topic buttons (twenty, the uncaptioned ones too).
    x.run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
    EXPECT_TRUE(poll([&] { return focusedName(QStringLiteral("Vocarama")) == QStringLiteral("Living Room"); }, 3000))
        << "the first topic button does not have the focus: " << focusedName(QStringLiteral("Vocarama")).toStdString();
    x.key(main, QStringLiteral("Tab"));
    EXPECT_TRUE(poll([&] { return focusedName(QStringLiteral("Vocarama")) == QStringLiteral("Kitchen"); }, 2000))
        << "Tab does not reach the second topic: " << focusedName(QStringLiteral("Vocarama")).toStdString();
    x.key(main, QStringLiteral("shift+Tab"));
    ASSERT_TRUE(poll([&] { return focusedName(QStringLiteral("Vocarama")) == QStringLiteral("Living Room"); }, 2000))
        << "Shift+Tab does not go back: " << focusedName(QStringLiteral("Vocarama")).toStdString();
    // The arrow keys move it: down to Kitchen, up again.
    x.key(main, QStringLiteral("Down"));
    EXPECT_TRUE(poll([&] { return focusedName(QStringLiteral("Vocarama")) == QStringLiteral("Kitchen"); }, 2000))
        << "Down does not move the focus: " << focusedName(QStringLiteral("Vocarama")).toStdString();
    x.key(main, QStringLiteral("Up"));
    ASSERT_TRUE(poll([&] { return focusedName(QStringLiteral("Vocarama")) == QStringLiteral("Living Room"); }, 2000))
        << "Up does not move the focus back: " << focusedName(QStringLiteral("Vocarama")).toStdString();

    x.key(main, QStringLiteral("space"));
    auto scene = x.waitForWindow(kScene, 10000);
    ASSERT_TRUE(scene.has_value()) << "Space on the topic button did not open its scene";
    const QImage before = settledShot(x, *scene, [](const QImage &s) { return !s.isNull(); });

    // Tab round to marker 2 (the three-second word).
    std::optional<AccessibleInfo> marker = focused(kScene);
    QStringList seen{focusedName(kScene)};
    for (int i = 0; i < 12 && (!marker || marker->name != QStringLiteral("2, lamp")); ++i) {
        x.key(*scene, QStringLiteral("Tab"));
        marker = focused(kScene);
        seen << focusedName(kScene);
    }
    std::cout << "[ focus ] scene window, Tab: " << seen.join(" | ").toStdString() << "\n";
    ASSERT_TRUE(marker.has_value()) << "Tab reaches no marker";
    ASSERT_EQ(marker->name, QStringLiteral("2, lamp")) << "Tab does not reach marker 2: " << seen.join(" | ").toStdString();
    EXPECT_FALSE(soundServer() && programPlays(x)) << "a word plays before any press";
    x.key(*scene, QStringLiteral("space"));
    if (soundServer())
        EXPECT_TRUE(waitForPlaying(x, true, 3000)) << "Space on marker 2 is not heard";
    const QImage shown = settledShot(x, *scene, [&](const QImage &s) {
        return darkPixels(s, kEnglishBox) > darkPixels(before, kEnglishBox) + 50;
    });
    EXPECT_GT(darkPixels(shown, kEnglishBox), darkPixels(before, kEnglishBox) + 50) << "the word is not shown";
    if (soundServer())
        EXPECT_TRUE(waitForPlaying(x, false, 6000)) << "the word did not end";

    // Typing a marker's number presses it: another word is shown.
    x.key(*scene, QStringLiteral("3"));
    const QImage third = settledShot(x, *scene, [&](const QImage &s) {
        return s.copy(kEnglishBox) != shown.copy(kEnglishBox) && darkPixels(s, kEnglishBox) > darkPixels(before, kEnglishBox) + 20;
    });
    EXPECT_NE(third.copy(kEnglishBox), shown.copy(kEnglishBox)) << "typing 3 did not press marker 3";
    EXPECT_EQ(x.process().state(), QProcess::Running);
}

// The Russian demo's Living Room as a screen reader meets it: markers named
// by number and English word that press, and word boxes named for their
// language.
TEST_F(AccessibilityE2E, RussianMarkerNamedAndPressedAndTheWordBoxesNamed)
{
    start(demo::demoDir() / "RUSSIAN");
    ASSERT_FALSE(greetAndJoin().isEmpty());
    auto scene = openTopic(QStringLiteral("Living Room"));
    ASSERT_TRUE(scene.has_value()) << "no scene window";

    const auto marker = reader.find(kScene, kButton, QStringLiteral("1, window"));
    ASSERT_TRUE(marker) << marker.error.toStdString();
    EXPECT_EQ(marker.info.name, QStringLiteral("1, window"));
    EXPECT_TRUE(marker.info.actions.contains(QStringLiteral("Press"))) << marker.info.actions.join(',').toStdString();
    const QImage before = settledShot(x, *scene, [](const QImage &s) { return !s.isNull(); });
    const QJsonObject pressed = reader.act(marker.id, QStringLiteral("Press"));
    EXPECT_TRUE(pressed.value(QStringLiteral("ok")).toBool()) << QJsonDocument(pressed).toJson().toStdString();
    std::cout << "[ timing ] Press action on marker 1: " << pressed.value(QStringLiteral("ms")).toDouble() << " ms\n";
    // The press shows the word (drawn from the font bytes).
    const QImage shown = settledShot(x, *scene, [&](const QImage &s) {
        return darkPixels(s, kEnglishBox) > darkPixels(before, kEnglishBox) + 50 &&
               darkPixels(s, kForeignBox) > darkPixels(before, kForeignBox) + 50;
    });
    EXPECT_GT(darkPixels(shown, kEnglishBox), darkPixels(before, kEnglishBox) + 50) << "no English word shown";
    EXPECT_GT(darkPixels(shown, kForeignBox), darkPixels(before, kForeignBox) + 50) << "no Russian word shown";

    const auto russian = reader.find(kScene, {}, QStringLiteral("Russian word"));
    ASSERT_TRUE(russian) << "no box named Russian word: " << russian.error.toStdString();
    EXPECT_EQ(russian.info.name, QStringLiteral("Russian word"));
    EXPECT_TRUE(russian.info.has("read-only")) << russian.info.states.join(',').toStdString();
    const auto english = reader.find(kScene, {}, QStringLiteral("English word"));
    ASSERT_TRUE(english) << "no box named English word: " << english.error.toStdString();
}

// The word boxes give the word in Unicode through their text (Qt's AT-SPI
// bridge passes a widget's characters only through a text interface), while
// the screen draws the bytes of the installation's Cyrillic font.
TEST_F(AccessibilityE2E, RussianWordBoxTellsTheWordInUnicode)
{
    ASSERT_TRUE(openDemoLivingRoom("RUSSIAN")) << "no scene window";
    ASSERT_TRUE(pressTheWindow());
    const AccessibleInfo russian = wordBox(QStringLiteral("Russian word"), QString::fromUtf8("окно"));
    EXPECT_EQ(russian.text, QString::fromUtf8("окно"))
        << "role " << russian.role.toStdString() << ", interfaces " << russian.interfaces.join(',').toStdString();
    const AccessibleInfo english = wordBox(QStringLiteral("English word"), QStringLiteral("window"));
    EXPECT_EQ(english.text, QStringLiteral("window"));
}

// The Korean demo's word box tells real Hangul, while the screen draws
// Johab font bytes on the panel behind it.
TEST_F(AccessibilityE2E, KoreanWordBoxTellsHangul)
{
    ASSERT_TRUE(openDemoLivingRoom("KOREAN")) << "no scene window";
    ASSERT_TRUE(pressTheWindow());
    const AccessibleInfo korean = wordBox(QStringLiteral("Korean word"), QString::fromUtf8("창문"));
    EXPECT_EQ(korean.name, QStringLiteral("Korean word"));
    EXPECT_EQ(korean.text, QString::fromUtf8("창문"))
        << "role " << korean.role.toStdString() << ", interfaces " << korean.interfaces.join(',').toStdString();
}

// The quiz of the Russian demo as a screen reader meets it: the question
// box tells the English word and each answer box its Russian word in
// Cyrillic (the screen draws the bytes of the Cyrillic font); the keyboard
// reaches every box, which stays read-only.
TEST_F(AccessibilityE2E, RussianQuizBoxesTellTheirWordsInUnicode)
{
    ASSERT_TRUE(openDemoLivingRoom("RUSSIAN")) << "no scene window";
    ASSERT_TRUE(openQuiz().has_value()) << "no quiz window";
    const AccessibleInfo question = quizBox(QStringLiteral("Question"));
    ASSERT_TRUE(question.text.has_value());
    EXPECT_TRUE(writtenIn(*question.text, QChar::Script_Latin)) << question.text->toStdString();
    EXPECT_TRUE(question.has("focusable")) << question.states.join(',').toStdString();
    EXPECT_TRUE(question.has("read-only")) << question.states.join(',').toStdString();
    for (int k = 1; k <= 4; ++k) {
        const AccessibleInfo answer = quizBox(QStringLiteral("Answer %1").arg(k));
        ASSERT_TRUE(answer.text.has_value()) << k;
        EXPECT_TRUE(writtenIn(*answer.text, QChar::Script_Cyrillic)) << k << ": " << answer.text->toStdString();
        EXPECT_TRUE(answer.has("focusable")) << k << ": " << answer.states.join(',').toStdString();
        EXPECT_TRUE(answer.has("read-only")) << k;
    }
}

// The Korean quiz draws its question in Hangul on a picture; its question
// box, hidden behind it, tells the word as Hangul, and the answers are English.
TEST_F(AccessibilityE2E, KoreanQuizQuestionTellsHangul)
{
    ASSERT_TRUE(openDemoLivingRoom("KOREAN")) << "no scene window";
    ASSERT_TRUE(openQuiz().has_value()) << "no quiz window";
    const AccessibleInfo question = quizBox(QStringLiteral("Question"));
    ASSERT_TRUE(question.text.has_value());
    EXPECT_TRUE(writtenIn(*question.text, QChar::Script_Hangul)) << question.text->toStdString();
    for (int k = 1; k <= 4; ++k) {
        const AccessibleInfo answer = quizBox(QStringLiteral("Answer %1").arg(k));
        ASSERT_TRUE(answer.text.has_value()) << k;
        EXPECT_TRUE(writtenIn(*answer.text, QChar::Script_Latin)) << k << ": " << answer.text->toStdString();
    }
}

// The Japanese demo's word is told in kana and characters, as the glyph
// names of the fonts that draw it give them.
TEST_F(AccessibilityE2E, JapaneseWordBoxTellsTheCharacters)
{
    ASSERT_TRUE(openDemoLivingRoom("JAPANESE")) << "no scene window";
    ASSERT_TRUE(pressTheWindow());
    const AccessibleInfo japanese = wordBox(QStringLiteral("Japanese word"), QString::fromUtf8("窓"));
    EXPECT_EQ(japanese.text, QString::fromUtf8("窓"));
    const AccessibleInfo english = wordBox(QStringLiteral("English word"), QStringLiteral("window"));
    EXPECT_EQ(english.text, QStringLiteral("window"));
}

// The Chinese demo: the scene's characters and the pinyin with its tone
// marks; the dictionary's lists, translation and characters; the quiz's
// pinyin question.
TEST_F(AccessibilityE2E, ChineseSceneDictionaryAndQuizTellCharactersAndPinyin)
{
    ASSERT_TRUE(openDemoLivingRoom("CHINESE")) << "no scene window";
    ASSERT_TRUE(pressTheWindow());
    EXPECT_EQ(wordBox(QStringLiteral("Chinese word"), QString::fromUtf8("窗户")).text, QString::fromUtf8("窗户"));
    EXPECT_EQ(wordBox(QStringLiteral("Pinyin"), QString::fromUtf8("chuānghu")).text, QString::fromUtf8("chuānghu"));

    ASSERT_TRUE(openQuiz().has_value()) << "no quiz window";
    const AccessibleInfo question = quizBox(QStringLiteral("Question"));
    ASSERT_TRUE(question.text.has_value());
    EXPECT_TRUE(writtenIn(*question.text, QChar::Script_Latin)) << question.text->toStdString();
    // A tone mark on some question of the run's first: the words of the topic
    // all carry them but for a neutral tone.
    EXPECT_NE(question.text->normalized(QString::NormalizationForm_D), *question.text)
        << "no tone mark: " << question.text->toStdString();

    const auto menu = reader.find({}, QStringLiteral("menu item"), QStringLiteral("Chinese - English"));
    ASSERT_TRUE(menu) << menu.error.toStdString();
    reader.act(menu.id, QStringLiteral("Press"));
    auto dictionary = x.waitForWindow(QStringLiteral("Chinese - English"), 10000);
    ASSERT_TRUE(dictionary.has_value()) << "no dictionary";
    // The list of pinyin words, tone marks and all.
    QStringList entries;
    poll([&] {
        entries.clear();
        for (const AccessibleInfo &item : reader.list(QStringLiteral("Chinese - English"), QStringLiteral("list item")))
            entries << item.name;
        return entries.contains(QString::fromUtf8("chuānghu"));
    }, 5000, 100);
    EXPECT_TRUE(entries.contains(QString::fromUtf8("chuānghu"))) << entries.join(" | ").toStdString();
    x.key(*dictionary, QStringLiteral("Down"));
    const auto characters = reader.find(QStringLiteral("Chinese - English"), {}, QStringLiteral("Characters"));
    ASSERT_TRUE(characters) << characters.error.toStdString();
    std::optional<QString> text;
    poll([&] {
        if (auto now = reader.info(characters.id))
            text = now->text;
        return text && writtenIn(*text, QChar::Script_Han);
    }, 5000, 100);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(writtenIn(*text, QChar::Script_Han)) << text->toStdString();
}

// The English-Chinese-Japanese demo: the pinyin, and the quiz's pinyin
// answers with their tone marks. It installs no character fonts, so its
// characters are told as their reading, the pinyin.
TEST_F(AccessibilityE2E, EngChiSceneAndQuizTellCharactersAndPinyin)
{
    start(demo::demoDir() / "EngChi");
    ASSERT_FALSE(greetAndJoin().isEmpty());
    ASSERT_TRUE(openTopic(QStringLiteral("Living Room")).has_value()) << "no scene window";
    ASSERT_TRUE(pressTheWindow());
    EXPECT_EQ(wordBox(QStringLiteral("Chinese word"), QString::fromUtf8("chuānghu")).text, QString::fromUtf8("chuānghu"));
    EXPECT_EQ(wordBox(QStringLiteral("Pinyin"), QString::fromUtf8("chuānghu")).text, QString::fromUtf8("chuānghu"));
    ASSERT_TRUE(openQuiz().has_value()) << "no quiz window";
    int marked = 0;
    for (int k = 1; k <= 4; ++k) {
        const AccessibleInfo answer = quizBox(QStringLiteral("Answer %1").arg(k));
        ASSERT_TRUE(answer.text.has_value()) << k;
        EXPECT_TRUE(writtenIn(*answer.text, QChar::Script_Latin)) << k << ": " << answer.text->toStdString();
        marked += answer.text->normalized(QString::NormalizationForm_D) != *answer.text;
    }
    EXPECT_GT(marked, 0) << "no answer has a tone mark";
}

// In the English editions the English word and its translation are told
// apart by their names.
TEST_F(AccessibilityE2E, EnglishEditionsNameTheTranslationBoxApart)
{
    ASSERT_TRUE(openDemoLivingRoom("ENGLISH")) << "no scene window";
    EXPECT_TRUE(reader.find(kScene, {}, QStringLiteral("English word")));
    EXPECT_TRUE(reader.find(kScene, {}, QStringLiteral("Translated word")));
}

// During a three-second word the window keeps answering: the frame follows
// the pointer onto another marker, and the accessibility bus gets its answer
// at once.
TEST_F(AccessibilityE2E, DuringAPlayTheFrameFollowsThePointerAndTheBusAnswers)
{
    if (!soundServer())
        E2E_SKIP() << "no sound server: nothing plays (bin/test starts one)";
    auto scene = openFixtureScene();
    ASSERT_TRUE(scene.has_value()) << "no scene window";
    const auto marker1 = reader.find(kScene, kButton, QStringLiteral("1, sofa"));
    ASSERT_TRUE(marker1) << marker1.error.toStdString();

    const QRect sceneRect = x.geometry(*scene);
    const int xs[] = {100, 320, 500}, ys[] = {150, 120, 80};
    QPoint markers[3];
    for (int r = 0; r < 3; ++r) {
        const MarkerPlace place = PlaceMarker(xs[r], ys[r], 622, 443);
        markers[r] = QPoint(place.left, place.top);
    }
    // The frame's left edge, beside marker 3 on the picture: the picture's
    // colour while no frame is there.
    const QRect edge(markers[2].x() - 4, markers[2].y() - 4, 1, 22);
    auto framedAt3 = [&](const QImage &s) {
        int other = 0;
        for (int y = edge.top(); y <= edge.bottom(); ++y)
            if (!nearColour(s.pixelColor(edge.left(), y), QColor::fromRgb(kPictureColours[(edge.left() - 2) * 4 / 618]), 8))
                ++other;
        return other > 15;
    };
    const QImage before = settledShot(x, *scene, [](const QImage &s) { return !s.isNull(); });
    ASSERT_FALSE(framedAt3(before)) << "a frame beside marker 3 before any move";

    x.click(sceneRect.topLeft() + markers[1] + QPoint(12, 12));
    ASSERT_TRUE(waitForPlaying(x, true, 2000)) << "marker 2 is not heard";
    QElapsedTimer play;
    play.start();

    // The bus: one query, timed in the probe.
    const QJsonObject timed = reader.timedName(marker1.id);
    EXPECT_TRUE(timed.value(QStringLiteral("ok")).toBool()) << QJsonDocument(timed).toJson().toStdString();
    EXPECT_EQ(timed.value(QStringLiteral("name")).toString(), QStringLiteral("1, sofa"));
    const double ms = timed.value(QStringLiteral("ms")).toDouble(1e9);
    EXPECT_LT(ms, 200.0) << "the name took " << ms << " ms during the play";
    std::cout << "[ timing ] marker name during a play: " << ms << " ms\n";
    EXPECT_TRUE(programPlays(x)) << "the play ended before the query was answered";

    // The pointer onto marker 3: the frame is drawn there before the play ends.
    x.move(sceneRect.topLeft() + markers[2] + QPoint(12, 12));
    const QImage during = settledShot(x, *scene, framedAt3, 2000);
    const bool stillPlaying = programPlays(x);
    EXPECT_TRUE(framedAt3(during)) << "no frame beside marker 3 during the play";
    EXPECT_TRUE(stillPlaying) << "the play ended (after " << play.elapsed() << " ms) before the frame was seen";
    EXPECT_TRUE(waitForPlaying(x, false, 6000));
}

// A play that a screen reader's press started: during it, another reader's
// query is answered at once.
TEST_F(AccessibilityE2E, DuringAPlayAScreenReaderStartedTheBusAnswers)
{
    if (!soundServer())
        E2E_SKIP() << "no sound server: nothing plays (bin/test starts one)";
    ASSERT_TRUE(openFixtureScene().has_value()) << "no scene window";
    AtspiClient other;
    const QString problem = other.start(x.process().processId());
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    ASSERT_TRUE(other.waitForApp(5000));
    const auto marker1 = other.find(kScene, kButton, QStringLiteral("1, sofa"));
    ASSERT_TRUE(marker1) << marker1.error.toStdString();
    const auto marker2 = reader.find(kScene, kButton, QStringLiteral("2, lamp"));
    ASSERT_TRUE(marker2) << marker2.error.toStdString();

    QElapsedTimer press;
    press.start();
    reader.send({{"cmd", "action"}, {"id", marker2.id}, {"action", "Press"}});
    ASSERT_TRUE(waitForPlaying(x, true, 2000)) << "the screen reader's press is not heard";
    const QJsonObject timed = other.timedName(marker1.id);
    EXPECT_EQ(timed.value(QStringLiteral("name")).toString(), QStringLiteral("1, sofa"))
        << QJsonDocument(timed).toJson().toStdString();
    const double ms = timed.value(QStringLiteral("ms")).toDouble(1e9);
    EXPECT_LT(ms, 200.0) << "the name took " << ms << " ms during the play";
    EXPECT_TRUE(programPlays(x)) << "the play ended before the query was answered";
    const QJsonObject pressed = reader.receive(10000);
    EXPECT_TRUE(pressed.value(QStringLiteral("ok")).toBool()) << QJsonDocument(pressed).toJson().toStdString();
    std::cout << "[ timing ] another reader's name query during the play: " << ms << " ms; the press answered after "
              << pressed.value(QStringLiteral("ms")).toDouble() << " ms\n";
    EXPECT_TRUE(waitForPlaying(x, false, 6000));
}

// A screen reader's press on a marker is answered at once, not when the
// word it plays has ended: a reader that waits for its answer is not held.
TEST_F(AccessibilityE2E, AScreenReadersPressIsAnsweredBeforeItsWordEnds)
{
    if (!soundServer())
        E2E_SKIP() << "no sound server: nothing plays (bin/test starts one)";
    ASSERT_TRUE(openFixtureScene().has_value()) << "no scene window";
    const auto marker2 = reader.find(kScene, kButton, QStringLiteral("2, lamp"));
    ASSERT_TRUE(marker2) << marker2.error.toStdString();
    const QJsonObject pressed = reader.act(marker2.id, QStringLiteral("Press"));
    EXPECT_TRUE(pressed.value(QStringLiteral("ok")).toBool()) << QJsonDocument(pressed).toJson().toStdString();
    EXPECT_LT(pressed.value(QStringLiteral("ms")).toDouble(1e9), 200.0) << "the press was answered after "
                                                                         << pressed.value(QStringLiteral("ms")).toDouble()
                                                                         << " ms";
    EXPECT_TRUE(waitForPlaying(x, true, 2000)) << "the press is not heard";
    EXPECT_TRUE(waitForPlaying(x, false, 6000));
}

// A topic pressed while the scene window is open behind the main window
// closes it and shows it again with the new topic's scene.
TEST_F(AccessibilityE2E, ATopicPressedWhileTheSceneIsBehindShowsTheNewScene)
{
    start(demo::demoDir() / "Span");
    const QString main = greetAndJoin();
    ASSERT_FALSE(main.isEmpty());
    auto scene = openTopic(QStringLiteral("Living Room"));
    ASSERT_TRUE(scene.has_value()) << "no scene window";
    ASSERT_TRUE(reader.find(kScene, kButton, QStringLiteral("1, window")));
    const auto cycle = reader.find(kScene, kButton, QStringLiteral("Cycle"));
    ASSERT_TRUE(cycle) << cycle.error.toStdString();
    reader.act(cycle.id, QStringLiteral("Press"));
    EXPECT_TRUE(poll([&] {
        const auto now = reader.info(cycle.id);
        return now && now->name == QStringLiteral("Stop");
    }, 3000)) << "the cycle did not start";

    ASSERT_TRUE(stackedAbove(x, *scene, main)) << "the scene window did not open in front";

    // The main window comes to the front: Dictionary, Quit, Cancel.
    const auto quit = reader.find({}, QStringLiteral("menu item"), QStringLiteral("Quit"));
    ASSERT_TRUE(quit) << quit.error.toStdString();
    EXPECT_FALSE(quit.info.has("showing")) << "the menu is open before F10";
    x.key(main, QStringLiteral("F10"));
    EXPECT_TRUE(poll([&] {
        const auto now = reader.info(quit.id);
        return now && now->has("showing");
    }, 5000)) << "F10 did not open the Dictionary menu";
    x.key(main, QStringLiteral("q"));
    auto question = x.waitForWindow(QStringLiteral("Vocarama"), 10000, {main});
    ASSERT_TRUE(question.has_value()) << "Quit asked nothing";
    // Escape answers Cancel; on a busy machine the box may not take keys at
    // once, so it is pressed again while the box stays.
    bool answered = false;
    for (int attempt = 0; attempt < 10 && !answered; ++attempt) {
        if (x.windows(QStringLiteral("Vocarama")).contains(*question))
            x.key(*question, QStringLiteral("Escape"));
        answered = poll([&] { return x.windows(QStringLiteral("Vocarama")).size() == 1; }, 1000);
    }
    ASSERT_TRUE(answered) << "the question stayed";
    EXPECT_EQ(x.process().state(), QProcess::Running) << "Cancel quit the program";
    ASSERT_FALSE(x.windows(kScene).isEmpty()) << "the scene window closed";
    EXPECT_TRUE(poll([&] { return stackedAbove(x, main, x.windows(kScene).value(0)); }, 3000))
        << "the main window is not in front of the scene window: main " << main.toStdString() << ", scene "
        << x.windows(kScene).join(',').toStdString() << "; "
        << QString::fromUtf8(x.run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")}))
               .toStdString();

    ASSERT_TRUE(openTopic(QStringLiteral("Kitchen")).has_value()) << "no scene window after Kitchen";
    const auto tap = reader.find(kScene, kButton, QStringLiteral("1, tap"));
    EXPECT_TRUE(tap) << "the scene window does not show Kitchen: " << tap.error.toStdString();
    QStringList markers;
    for (const AccessibleInfo &b : reader.list(kScene, kButton))
        markers << b.name;
    EXPECT_FALSE(markers.contains(QStringLiteral("1, window"))) << markers.join(" | ").toStdString();
}

// A scene whose recording is missing: its showing says so once, and a cycle
// over it goes on silently through the words, with no message at each step,
// until Stop stops it.
TEST_F(AccessibilityE2E, CycleOverAMissingRecordingSaysSoOnceAndStops)
{
    TempInstall dir;
    writeInstallation(dir);
    fs::remove(dir.path() / "Span/Unit01/sounds/chap01.wav");
    start(dir.path());
    const QString main = greetAndJoin();
    ASSERT_FALSE(main.isEmpty());
    ASSERT_TRUE(openTopic(QStringLiteral("Living Room")).has_value()) << "no scene window";
    auto message = x.waitForWindow(QStringLiteral("Vocarama"), 10000, {main});
    ASSERT_TRUE(message.has_value()) << "the missing recording was not reported";
    x.key(*message, QStringLiteral("Return"));
    ASSERT_TRUE(poll([&] { return x.windows(QStringLiteral("Vocarama")).size() == 1; }, 5000)) << "the message stayed";

    const auto cycle = reader.find(kScene, kButton, QStringLiteral("Cycle"));
    ASSERT_TRUE(cycle) << cycle.error.toStdString();
    reader.act(cycle.id, QStringLiteral("Press"));
    ASSERT_TRUE(poll([&] {
        const auto now = reader.info(cycle.id);
        return now && now->name == QStringLiteral("Stop");
    }, 3000)) << "the cycle did not start";

    // Three steps of the cycle (the first after half a second, then every two
    // seconds): words change, and no message comes.
    const auto english = reader.find(kScene, {}, QStringLiteral("English word"));
    ASSERT_TRUE(english) << english.error.toStdString();
    QStringList words;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 4800) {
        EXPECT_EQ(x.windows(QStringLiteral("Vocarama")).size(), 1) << "a message during the cycle";
        if (const auto now = reader.info(english.id); now && now->text && !now->text->isEmpty() && !words.contains(*now->text))
            words << *now->text;
        QThread::msleep(200);
    }
    EXPECT_GE(words.size(), 2) << "the cycle did not go on: " << words.join(", ").toStdString();

    reader.act(cycle.id, QStringLiteral("Press"));
    EXPECT_TRUE(poll([&] {
        const auto now = reader.info(cycle.id);
        return now && now->name == QStringLiteral("Cycle");
    }, 3000)) << "Stop did not stop the cycle";
    EXPECT_EQ(x.windows(QStringLiteral("Vocarama")).size(), 1);
    EXPECT_EQ(x.process().state(), QProcess::Running);
}

#ifdef VOCARAMA_STUDIO
// An installation built by vocarama-studio from a teacher's project, as a
// learner meets it: the topic opens, a marker press shows the authored words
// and plays the marker's recording, heard for its whole length.
TEST_F(AccessibilityE2E, AStudioBuildShowsAndPlaysTheAuthoredWord)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const Project project = studio_test::threeTopicProject(temp.filePath(QStringLiteral("project")), QStringLiteral("ru"));
    const QString projectFile = studio_test::saveProject(project);
    const QString install = temp.filePath(QStringLiteral("install"));
    QProcess build;
    build.setProcessChannelMode(QProcess::MergedChannels);
    build.start(QStringLiteral(VOCARAMA_STUDIO), {QStringLiteral("build"), QStringLiteral("--quiet"), projectFile, install});
    ASSERT_TRUE(build.waitForFinished(180000));
    ASSERT_EQ(build.exitCode(), 0) << build.readAll().toStdString();

    start(install.toStdString());
    ASSERT_FALSE(greetAndJoin().isEmpty());
    ASSERT_TRUE(openTopic(QStringLiteral("Garden")).has_value()) << "no scene window";
    const ProjectMarker &authored = project.topics[1].markers[1];
    const QString english = authored.word(QStringLiteral("en")), russian = authored.word(QStringLiteral("ru"));
    const auto marker = reader.find(kScene, kButton, QStringLiteral("2, ") + english);
    ASSERT_TRUE(marker) << marker.error.toStdString();

    // What the sound server plays, recorded while the marker is pressed.
    QProcess recorder;
    const QString captured = temp.filePath(QStringLiteral("heard.wav"));
    if (soundServer()) {
        recorder.start(QStringLiteral("parec"), {QStringLiteral("-d"), QStringLiteral("nullsink.monitor"),
                                                 QStringLiteral("--format=s16le"), QStringLiteral("--rate=22050"),
                                                 QStringLiteral("--channels=1"), QStringLiteral("--file-format=wav"), captured});
        ASSERT_TRUE(recorder.waitForStarted());
        QThread::msleep(300);
    }
    reader.act(marker.id, QStringLiteral("Press"));
    // The play is looked for first: it lasts half a second, and reading the
    // boxes over the bus may take longer than that on a busy machine. The
    // boxes keep the word once it has played.
    const bool played = soundServer() && waitForPlaying(x, true, 5000);
    EXPECT_EQ(wordBox(QStringLiteral("Russian word"), russian).text, russian);
    EXPECT_EQ(wordBox(QStringLiteral("English word"), english).text, english);
    if (!soundServer())
        return;
    EXPECT_TRUE(played) << "the recording is not heard";
    EXPECT_TRUE(waitForPlaying(x, false, 10000)) << "the recording does not end";
    QThread::msleep(300);
    ::kill(pid_t(recorder.processId()), SIGINT);
    ASSERT_TRUE(recorder.waitForFinished(5000));

    SF_INFO info{};
    SNDFILE *f = sf_open(QFile::encodeName(captured).constData(), SFM_READ, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    std::vector<short> heard(std::size_t(info.frames));
    sf_readf_short(f, heard.data(), info.frames);
    sf_close(f);
    // The tone of the marker's recording, whole: the time it sounds, in
    // windows of 5 ms, since on a busy machine the capture may hold a gap of
    // silence where the server ran short, and may miss a stream's first
    // milliseconds.
    constexpr std::size_t kWindow = 22050 / 200;
    long sounding = 0;
    for (std::size_t w = 0; w < heard.size(); w += kWindow) {
        int peak = 0;
        for (std::size_t i = w; i < std::min(heard.size(), w + kWindow); ++i)
            peak = std::max(peak, std::abs(int(heard[i])));
        if (peak > 328)
            ++sounding;
    }
    ASSERT_GT(sounding, 0) << "nothing was heard";
    const double ms = sounding * 5.0;
    EXPECT_NEAR(ms, studio_test::toneOf(1, 1).toneMs, 30);
}
#endif
