// The demo installations as a learner meets them: the program started in each
// edition's directory greets with the cover (its picture, its recording) and
// the About window before the main window, and its dictionary opens from the
// menu, lists the words and shows the translation of the word chosen with
// the keyboard.

#include "context/config_reader.h"
#include "context/shared_state.h"
#include "core/text_input.h"
#include "demo_installations.h"
#include "platform/path_resolver.h"
#include "e2e_support.h"
#include "x_session.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The dictionary window's controls, in its coordinates.
const QRect kSrcList(16, 8, 233, 257);
const QRect kEdit1(16 + 4, 296 + 3, 305 - 8, 24 - 6);

} // namespace

class DemoE2E : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (XSession::display().isEmpty())
            E2E_SKIP() << "no X server for end-to-end tests (bin/test starts one)";
    }
};

// The learner's way through an edition: the greeting, then the dictionary
// from the first menu, its words listed and translated as chosen.
void greetThenDictionary(const fs::path &dir, const QProcessEnvironment &env = {})
{
    // Names as the program finds them, whatever their case on the disk.
    const PathResolver paths(dir);
    Vx1Basic config;
    ASSERT_NO_THROW(ReadConfig(TextInput(paths.resolve(kConfigFileName), kConfigFileName), nullptr, config));
    // The first item of the first menu lists the first word list, English first.
    const std::string caption =
        config.DictListCount == 2 ? config.DictPairSecond[1].str() : config.DictTitles[1].str();
    const QImage cover(QString::fromStdString(paths.resolve(config.CoverPictureFile.str()).string()));
    ASSERT_FALSE(cover.isNull());

    XSession x;
    x.start(dir, soundServer(), {}, env);
    passSoundMessage(x, soundServer());
    passGreeting(x, {cover, soundServer(), false});

    auto main = x.waitForWindow(QStringLiteral("Vocarama"), 10000);
    ASSERT_TRUE(main.has_value());
    QThread::msleep(300);
    const QRect mainRect = x.geometry(*main);
    const int menuBar = mainRect.height() - 443;
    ASSERT_GT(menuBar, 0);
    x.click(mainRect.topLeft() + QPoint(30, menuBar / 2));
    // The keys go to the menu once it is open (a slow machine may take a
    // while): its popup is a second window of the program, one without a name.
    const auto menuOpen = [&] {
        const QString out = QString::fromUtf8(
            x.run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--pid"), QString::number(x.process().processId())}));
        return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size() >= 2;
    };
    QElapsedTimer opening;
    opening.start();
    while (!menuOpen() && opening.elapsed() < 10000)
        QThread::msleep(50);
    ASSERT_TRUE(menuOpen()) << "the menu did not open";
    QThread::msleep(100);
    x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
    x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});

    auto dictionary = x.waitForWindow(QString::fromStdString(caption), 10000);
    ASSERT_TRUE(dictionary.has_value()) << "no dictionary window titled " << caption;
    // Drawn: words in the list, and the list's white ground where the main
    // window beneath shows the aqua between its columns (until the new
    // window paints, its picture is what the screen held there).
    QImage shot = settledShot(x, *dictionary, [](const QImage &s) {
        const QColor ground = s.pixelColor(215, 250);
        return darkPixels(s, kSrcList) > 500 && ground.red() > 240 && ground.green() > 240 && ground.blue() > 240;
    });
    EXPECT_GT(darkPixels(shot, kSrcList), 500) << "no words listed";
    EXPECT_EQ(darkPixels(shot, kEdit1), 0) << "a translation before any word was chosen";

    // The first arrow key chooses the first word, the next one the second.
    x.key(*dictionary, QStringLiteral("Down"));
    const QImage first = settledShot(x, *dictionary, [](const QImage &s) { return darkPixels(s, kEdit1) > 20; });
    EXPECT_GT(darkPixels(first, kEdit1), 20) << "no translation shown";
    x.key(*dictionary, QStringLiteral("Down"));
    const QImage second = settledShot(x, *dictionary, [&](const QImage &s) {
        return s.copy(kEdit1) != first.copy(kEdit1) && darkPixels(s, kEdit1) > 20;
    });
    EXPECT_NE(second.copy(kEdit1), first.copy(kEdit1)) << "the second word shows the first one's translation";
    EXPECT_GT(darkPixels(second, kEdit1), 20);
    EXPECT_EQ(x.process().state(), QProcess::Running);
}

// A copy of `from` in `to` with every file and directory name in upper case
// (ASCII), as an installation copied from a disc of the old systems is.
void upperCaseCopy(const fs::path &from, const fs::path &to)
{
    fs::create_directories(to);
    for (const fs::directory_entry &entry : fs::directory_iterator(from)) {
        std::string name = entry.path().filename().string();
        for (char &c : name)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        if (entry.is_directory())
            upperCaseCopy(entry.path(), to / name);
        else
            fs::copy_file(entry.path(), to / name);
    }
}

// The peak of what the sound server plays over `ms` milliseconds, from its
// null sink's monitor; -1 when it cannot be recorded.
int loudestPlayed(int ms)
{
    QProcess parec;
    parec.start(QStringLiteral("parec"), {QStringLiteral("-d"), QStringLiteral("nullsink.monitor"),
                                          QStringLiteral("--format=s16le"), QStringLiteral("--rate=22050"),
                                          QStringLiteral("--channels=1"), QStringLiteral("--raw")});
    if (!parec.waitForStarted(3000))
        return -1;
    QThread::msleep(static_cast<unsigned long>(ms));
    parec.terminate();
    parec.waitForFinished(3000);
    const QByteArray bytes = parec.readAllStandardOutput();
    int peak = 0;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const int sample = static_cast<std::int16_t>(std::uint16_t(std::uint8_t(bytes[i])) |
                                                     std::uint16_t(std::uint8_t(bytes[i + 1])) << 8);
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

TEST_P(DemoE2E, GreetsThenTheDictionaryListsAndTranslates)
{
    greetThenDictionary(demoDir() / GetParam());
}

class DemoQuizE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (XSession::display().isEmpty())
            E2E_SKIP() << "no X server for end-to-end tests (bin/test starts one)";
    }
};

INSTANTIATE_TEST_SUITE_P(Editions, DemoE2E, ::testing::Values("Span", "RUSSIAN", "ENG", "ENGLISH"));

// An installation copied from a disc in upper case, run by a learner whose
// locale is Turkish (where the C library keeps 'I' in lower case): every
// name the data gives in mixed case is found all the same, fonts and
// symbols included (a font or a symbol it could not take would be reported
// in a box before the greeting).
TEST_F(DemoQuizE2E, AnUpperCaseCopyRunsUnderATurkishLocale)
{
    if (!qEnvironmentVariableIsSet("VOCARAMA_TURKISH_LOCALE"))
        E2E_SKIP() << "tr_TR.UTF-8 is not installed here (tools/test-services makes it)";
    QTemporaryDir copy;
    ASSERT_TRUE(copy.isValid());
    const fs::path dir = fs::path(copy.path().toStdString()) / "ENG";
    upperCaseCopy(demoDir() / "ENG", dir);
    ASSERT_TRUE(fs::exists(dir / "SCENETI"));
    QProcessEnvironment env;
    env.insert(QStringLiteral("LANG"), QStringLiteral("tr_TR.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("tr_TR.UTF-8"));
    greetThenDictionary(dir, env);
}

// Recordings saved as 32-bit float are heard: the cover's, re-coded, plays
// as loud as the 16-bit original (read as whole numbers, its samples were
// -1, 0 and 1, a silence).
TEST_F(DemoQuizE2E, FloatRecordingsAreHeard)
{
    if (!soundServer())
        E2E_SKIP() << "no sound server (bin/test starts one)";
    QTemporaryDir copy;
    ASSERT_TRUE(copy.isValid());
    const fs::path dir = fs::path(copy.path().toStdString()) / "Span";
    fs::copy(demoDir() / "Span", dir, fs::copy_options::recursive);
    XSession tools;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".wav")
            continue;
        const QString file = QString::fromStdString(entry.path().string());
        tools.run(QStringLiteral("sox"), {file, QStringLiteral("-e"), QStringLiteral("floating-point"),
                                          QStringLiteral("-b"), QStringLiteral("32"), file + QStringLiteral(".f.wav")});
        fs::rename(entry.path().string() + ".f.wav", entry.path());
    }
    ASSERT_NE(tools.run(QStringLiteral("soxi"), {QString::fromStdString((dir / "cover.wav").string())})
                  .indexOf("32-bit Floating Point"),
              -1)
        << "the cover recording was not re-coded";

    XSession x;
    x.start(dir, true);
    auto cover = x.waitForWindow(QStringLiteral("Vocarama - Russian"), 15000);
    ASSERT_TRUE(cover.has_value()) << "no cover window";
    ASSERT_TRUE(waitForPlaying(x, true, 5000)) << "the cover recording does not play";
    const int peak = loudestPlayed(1500);
    ASSERT_GE(peak, 0) << "the sound server's monitor cannot be recorded";
    EXPECT_GT(peak, 1000) << "the float recording plays silent";
    passGreeting(x);
    EXPECT_TRUE(x.waitForWindow(QStringLiteral("Vocarama"), 10000).has_value());
}

// The quiz as a learner meets it: the scene's Quiz button opens it; every
// answer moves the track bar, the LED column and the number; after as many
// answers as the scene has words the score is said and the quiz closes.
TEST_F(DemoQuizE2E, QuizFromTheSceneToTheScoreMessage)
{
    const fs::path dir = demoDir() / "Span";
    // The first topic's word count: the first number of its coordinates file.
    std::ifstream coordinates(dir / "alphs/Unit01/pic01");
    int words = 0;
    coordinates >> words;
    ASSERT_GE(words, 4);

    XSession x;
    x.start(dir, soundServer());
    passSoundMessage(x, soundServer());
    passGreeting(x);
    auto main = x.waitForWindow(QStringLiteral("Vocarama"), 10000);
    ASSERT_TRUE(main.has_value());
    QThread::msleep(300);
    const QRect mainRect = x.geometry(*main);
    const int clientTop = mainRect.height() - 443;
    x.click(mainRect.topLeft() + QPoint(54 + 200, clientTop + 6 + 20));
    auto scene = x.waitForWindow(QStringLiteral("Vocarama - Scene"), 10000);
    ASSERT_TRUE(scene.has_value());
    QThread::msleep(400);
    const QRect sceneRect = x.geometry(*scene);
    x.click(sceneRect.topLeft() + QPoint(2 + 526 + 46, 317 + 48 + 12)); // Quiz

    auto quiz = x.waitForWindow(QStringLiteral("QuizForm"), 10000);
    ASSERT_TRUE(quiz.has_value());
    QThread::msleep(300);
    const QRect quizRect = x.geometry(*quiz);
    const int top = quizRect.height() - 404; // a frame's title bar, if any
    const QRect gauge(440 + 3, top + 48 + 3, 45 - 6, 233 - 6);
    const QRect score(416 + 3, top + 288 + 3, 81 - 6, 41 - 6);
    const QRect track(32, top + 336, 361, 25);
    const QImage before = settledShot(x, *quiz, [&](const QImage &s) { return !s.copy(score).isNull(); });
    ASSERT_FALSE(before.isNull());

    // Each answer changes the progress bar; the meter and the number show a score.
    QImage last = before;
    for (int i = 1; i <= words; ++i) {
        if (i == words) {
            x.click(quizRect.topLeft() + QPoint(12 + 22, top + 96 + 18));
            break;
        }
        x.click(quizRect.topLeft() + QPoint(12 + 22, top + 96 + 18));
        const QImage now = settledShot(x, *quiz, [&](const QImage &s) { return s.copy(track) != last.copy(track); });
        EXPECT_NE(now.copy(track), last.copy(track)) << "answer " << i << " did not move the track bar";
        if (i == 1) {
            EXPECT_NE(now.copy(score), before.copy(score)) << "the score display did not change";
            // Right or wrong, the column takes the score's colour.
            EXPECT_NE(now.copy(gauge), before.copy(gauge)) << "the LED column did not change";
        }
        last = now;
    }
    auto message = x.waitForWindow(QStringLiteral("Vocarama"), 10000, {*main});
    ASSERT_TRUE(message.has_value()) << "no score message";
    x.key(*message, QStringLiteral("Return"));
    QElapsedTimer clock;
    clock.start();
    while (!x.windows(QStringLiteral("QuizForm")).isEmpty() && clock.elapsed() < 5000)
        QThread::msleep(100);
    EXPECT_TRUE(x.windows(QStringLiteral("QuizForm")).isEmpty()) << "the quiz stayed open after its score";
    EXPECT_EQ(x.process().state(), QProcess::Running);
}
