/*
 * Tests TVx1Cover, the main window, on installations written to a temporary directory. The tests
 * cover its topic buttons with their captions, geometry and symbol pictures, its menus and their
 * tags, the scene and word-list requests it emits, the quit confirmation, font registration for
 * each language key, and use from the keyboard. sceneTi writes a SceneTi file with a given
 * language key, captions and font list, plus three fixed menus. Fixture::start builds the context
 * and the window and records what sceneRequested and dictionaryRequested carry, showing an empty
 * widget for each, so a test can tell from that widget's visibility that a request was made. The
 * messages the window shows come back through messagesOf and the fonts it registers through
 * fontsOf.
 */
#include "widgets/picture_button.h"
#include "mainwindow/vx1_cover.h"
#include "support/pipe_writer_after.h"
#include "support/test_context.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QImage>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {

// The lines follow SceneTi's order: a header count, the caption count and captions, fixed cover
// and file lines, the language key, two blank lines, the font count and fonts, then three menus.
// Each menu is an entry count followed by a caption, a directory word and a number for each entry.
std::vector<std::string> sceneTi(const std::string &key, std::vector<std::string> captions,
                                 std::vector<std::string> fonts = {"f1.ttf"})
{
    std::vector<std::string> l = {"0", std::to_string(captions.size())};
    l.insert(l.end(), captions.begin(), captions.end());
    l.insert(l.end(), {"cover.jpg", "cover.wav", "2", "a.txt", "b.txt", "A", "B", key, "", "",
                       std::to_string(fonts.size())});
    l.insert(l.end(), fonts.begin(), fonts.end());
    l.insert(l.end(), {
                          "3",
                          "4", "Vocarama", "x", "10", "Dictionary", "x", "10", "Word list", "x", "10", "Quit", "x", "10",
                          "3", " More", "SYSTEM", "10", " Numbers", "Unit06", "1", " Colours", "x", "10",
                          "4", "Extras", "EXTRAS", "10", "One", "UnitA", "2", "Two", "UnitB", "3", "Three", "UnitC", "4",
                      });
    return l;
}

// Writes a 32 by 32 BMP of one colour into vxsymbol, where the window looks for topic symbols; the
// name's case is kept as given, so a test can use a case other than the one the window asks for.
void writeSymbol(TempInstall &dir, const std::string &name, QColor colour)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(colour);
    std::filesystem::create_directories(dir.path() / "vxsymbol");
    // An assertion in a void helper ends only the helper; the failure is still recorded against
    // the test.
    ASSERT_TRUE(image.save(QString::fromStdString((dir.path() / "vxsymbol" / name).string()), "BMP"));
}

// An 8-bit run-length coded bitmap of the given size whose code ends the
// picture at once: a few bytes that stand for width x height pixels.
std::string rle8Bitmap(std::int32_t width, std::int32_t height)
{
    // The BMP layout: a 14-byte file header, a 40-byte info header and a palette of 256 four-byte
    // colours, then the coded pixels.
    std::string bytes;
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    const std::uint32_t pixelsAt = 14 + 40 + 1024;
    bytes += "BM";
    // The file size is the header and palette plus the two bytes of code.
    put(pixelsAt + 2, 4);
    put(0, 4);
    put(pixelsAt, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(8, 2);
    put(1, 4); // BI_RLE8
    // The coded pixel data is two bytes long, whatever the width and height claim.
    put(2, 4);
    put(2835, 4);
    put(2835, 4);
    put(256, 4);
    put(0, 4);
    // A grey palette: each entry repeats i in blue, green and red.
    for (int i = 0; i < 256; ++i)
        put(static_cast<std::uint32_t>(i * 0x010101), 4);
    // In run-length coded 8-bit data, escape 0 followed by 1 ends the bitmap.
    bytes += std::string("\0\1", 2); // end of the picture
    return bytes;
}

struct Fixture {
    TempInstall dir;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<TVx1Cover> window;
    QWidget scene;
    QWidget dictionary;
    // What each request for a word list carried: the tag, the list.
    std::vector<std::pair<int, int>> dictionaryRequests;
    // The scene handed over last.
    SceneHandOver handedOver;
    // Runs on the context before the window is made.
    std::function<void(AppContext &)> beforeWindow;

    // depth is the screen colour depth the context reports; at 8 bits the window loads no
    // pictures.
    void start(int depth = 24)
    {
        ctx = contextIn(dir, depth);
        if (beforeWindow)
            beforeWindow(*ctx);
        window = std::make_unique<TVx1Cover>(*ctx, ctx->readConfiguration());
        // Only the last hand-over is kept, and the scene widget is shown so a test can see that a
        // request came.
        QObject::connect(window.get(), &TVx1Cover::sceneRequested, &scene, [this](const SceneHandOver &handOver) {
            handedOver = handOver;
            scene.show();
        });
        QObject::connect(window.get(), &TVx1Cover::dictionaryRequested, &dictionary, [this](int menuTag, int dictLang) {
            dictionaryRequests.emplace_back(menuTag, dictLang);
            dictionary.show();
        });
    }
    // Shows the window and gives it the keyboard; false when it never gets it.
    bool showActive()
    {
        window->show();
        // Keyboard tests need the window active; qWaitForWindowActive returns false if the
        // platform never activates it.
        QApplication::setActiveWindow(window.get());
        return QTest::qWaitForWindowActive(window.get());
    }
    RecordingMessages &messages() { return messagesOf(*ctx); }
    QString caption(int i) { return window->topicButton(i)->text(); }
};

} // namespace

TEST(MainWindow, TopicButtonsWithCaptionsGeometryAndPictures)
{
    Fixture f;
    // Buttons with a leading blank in their caption get a symbol, " Nothing here" has no file, and
    // "Kitchen flush left" gets no picture though kitchen2.BMP exists.
    f.dir.writeLines("SceneTi", sceneTi("Span", {" Living Room", " World", "Kitchen flush left", " Nothing here"}));
    writeSymbol(f.dir, "living2.bmp", Qt::red);
    writeSymbol(f.dir, "World2.bmp", Qt::green); // the table names it world2.BMP
    writeSymbol(f.dir, "kitchen2.BMP", Qt::blue);
    f.start();

    EXPECT_TRUE(f.messages().shown.empty());
    // Buttons are 232 by 40 in two columns, at x 54 and 334, with each row 42 below the last:
    // button 4 is at y 6 + 3 × 42 = 132, and button 10 is at 6 + 9 × 42 = 384.
    EXPECT_EQ(f.window->centralWidget()->size(), QSize(622, 443));
    struct Expect {
        int i;
        QRect geometry;
        const char *caption;
        bool picture;
    } expects[] = {
        {1, {54, 6, 232, 40}, " Living Room", true},
        {2, {54, 48, 232, 40}, " World", true},
        {3, {54, 90, 232, 40}, "Kitchen flush left", false}, // no leading blank: no key
        {4, {54, 132, 232, 40}, " Nothing here", false},
        {10, {54, 384, 232, 40}, "", false},
        {11, {334, 6, 232, 40}, "", false},
        {20, {334, 384, 232, 40}, "", false},
    };
    for (const Expect &e : expects) {
        SCOPED_TRACE(e.i);
        PictureButton *b = f.window->topicButton(e.i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->objectName(), QStringLiteral("SButton%1").arg(e.i));
        EXPECT_EQ(b->geometry(), e.geometry);
        EXPECT_EQ(b->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(b->tag(), e.i);
        // Buttons 10, 11 and 20 exist and are shown even without captions.
        EXPECT_FALSE(b->isHidden());
        EXPECT_EQ(!b->glyph().isNull(), e.picture);
        EXPECT_EQ(b->margin(), 16);
        EXPECT_EQ(b->spacing(), 16);
        EXPECT_TRUE(b->font().bold());
        // The bold caption font's height is checked within a range rather than exactly, since it
        // depends on the fonts installed.
        EXPECT_LE(QFontMetrics(b->font()).height(), 18);
        EXPECT_GE(QFontMetrics(b->font()).height(), 15);
    }
    // Green at (5, 5) shows that the picture is World2.bmp's, found though the window asks for a
    // name in another case.
    EXPECT_EQ(f.window->topicButton(2)->glyph().toImage().pixelColor(5, 5), QColor(Qt::green));
}

TEST(MainWindow, EightBitScreenLoadsNoPicturesAndCentresCaptions)
{
    Fixture f;
    f.dir.writeLines("SceneTi", sceneTi("Span", {" Living Room"}));
    writeSymbol(f.dir, "living2.bmp", Qt::red);
    f.start(8);
    EXPECT_TRUE(f.window->topicButton(1)->glyph().isNull());
    // At 8 bits the margin is -1 instead of 16, the centred layout of a button without a picture.
    EXPECT_EQ(f.window->topicButton(1)->margin(), -1);
}

// A symbol that cannot be shown is named once, with what is wrong with it,
// and costs only its own topics their picture: the others show. A named
// pipe is refused, not waited on; a picture far larger than a symbol is
// refused from its header, before it is decoded.
TEST(MainWindow, EachBadSymbolIsReportedOnceWithItsCauseAndTheOthersShow)
{
    Fixture f;
    f.dir.writeLines("SceneTi", sceneTi("Span", {" Living Room", " Kitchen", " World", " Seasons", " Supermarket",
                                                 " Groceries", " Places", " Professions", " Restaurant", " Family"}));
    writeSymbol(f.dir, "living2.bmp", Qt::red);
    // kitchen2.BMP is missing.
    writeSymbol(f.dir, "world2.bmp", Qt::green);
    // An empty file, found but not readable as a picture.
    f.dir.write("vxsymbol/weather2.BMP", "");
    const std::filesystem::path fifo = f.dir.path() / "vxsymbol/superma2.BMP"; // Supermarket and Groceries
    // A named pipe in place of the symbol; opening it to read would block until a writer comes.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The header claims 4096 by 4096 pixels while the file holds only a few bytes of code.
    f.dir.write("vxsymbol/places2.BMP", rle8Bitmap(4096, 4096));
    f.dir.write("vxsymbol/occupat2.BMP", "not a picture at all");
    // 257 wide, one pixel over the limit on one side only.
    f.dir.write("vxsymbol/restaur2.BMP", rle8Bitmap(257, 16));
    writeSymbol(f.dir, "family2.BMP", Qt::blue);
    {
        PipeWriterAfter guard(fifo, std::chrono::seconds(2)); // so that a wait fails the test, not hangs it
        f.start();
    }
    // All problems arrive as one error, one line per file in topic order, and superma2.BMP is
    // named once though two topics use it.
    ASSERT_EQ(f.messages().errors().size(), 1u);
    EXPECT_EQ(f.messages().errors()[0].toStdString(),
              "vxsymbol\\kitchen2.BMP: cannot open the picture: No such file or directory\n"
              "vxsymbol\\weather2.BMP: cannot read the picture: the file is empty\n"
              "vxsymbol\\superma2.BMP: cannot read the picture: it is a named pipe, not a regular file\n"
              "vxsymbol\\places2.BMP: cannot read the picture: it is 4096 x 4096 pixels, more than the 256 x 256 a "
              "topic symbol may have\n"
              "vxsymbol\\occupat2.BMP: cannot read the picture: Unsupported image format\n"
              "vxsymbol\\restaur2.BMP: cannot read the picture: it is 257 x 16 pixels, more than the 256 x 256 a "
              "topic symbol may have");
    // Topics 5 and 6 share superma2.BMP, so both lose their picture.
    const bool shown[] = {true, false, true, false, false, false, false, false, false, true};
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(!f.window->topicButton(i)->glyph().isNull(), shown[i - 1]) << "topic " << i;
    EXPECT_EQ(f.window->topicButton(3)->glyph().toImage().pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(f.window->topicButton(10)->glyph().toImage().pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(f.caption(3), QStringLiteral(" World")); // the buttons themselves exist
}

TEST(MainWindow, WithoutSceneTiOneErrorAndAnEmptyWindow)
{
    Fixture f;
    f.start();
    // Without SceneTi, the window still has menu 1, titled Vocarama and without items, hides the
    // other menus and makes no topic buttons.
    ASSERT_EQ(f.messages().shown.size(), 1u);
    EXPECT_EQ(f.messages().shown[0].text, QStringLiteral("SceneTi: cannot open the file: No such file or directory"));
    EXPECT_EQ(f.window->topicButton(1), nullptr);
    EXPECT_TRUE(f.window->menu(1)->menuAction()->isVisible());
    EXPECT_EQ(f.window->menu(1)->title(), QStringLiteral("Vocarama"));
    EXPECT_TRUE(f.window->menu(1)->actions().isEmpty());
    EXPECT_FALSE(f.window->menu(2)->menuAction()->isVisible());
}

TEST(MainWindow, MenusCarryTheirCaptionsAndTags)
{
    Fixture f;
    f.dir.writeLines("SceneTi", sceneTi("Span", {" Living Room"}));
    writeSymbol(f.dir, "living2.bmp", Qt::red);
    f.start();
    EXPECT_EQ(f.window->menu(1)->title(), QStringLiteral("Vocarama"));
    EXPECT_EQ(f.window->menu(2)->title(), QStringLiteral(" More"));
    EXPECT_EQ(f.window->menu(3)->title(), QStringLiteral("Extras"));
    // Menu 4 is hidden because the SceneTi file gives only three menus.
    EXPECT_FALSE(f.window->menu(4)->menuAction()->isVisible());
    const struct {
        int m, k, tag;
        const char *text;
    } items[] = {{1, 1, 11, "Dictionary"}, {1, 3, 13, "Quit"}, {2, 1, 21, " Numbers"}, {2, 2, 22, " Colours"},
                 {3, 3, 33, "Three"}};
    for (const auto &i : items) {
        QAction *a = f.window->menuItem(i.m, i.k);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->data().toInt(), i.tag);
        EXPECT_EQ(a->text(), QString::fromUtf8(i.text));
    }
    // Menu 2 has three entries and the first is its title, so two items.
    EXPECT_EQ(f.window->menu(2)->actions().size(), 2);
    EXPECT_EQ(f.window->menuItem(2, 3), nullptr);
}

TEST(MainWindow, TopicButtonsHandTheirSceneOver)
{
    Fixture f;
    f.dir.writeLines("SceneTi", sceneTi("Span", {" A"}));
    f.start();
    const struct {
        int button;
        const char *topicNo, *unitDir;
    } cases[] = {{1, "01", "Unit01"}, {4, "04", "Unit01"}, {5, "05", "Unit02"}, {7, "07", "Unit02"},
                 {12, "12", "Unit03"}, {17, "17", "Unit05"}, {20, "20", "Unit05"}};
    for (const auto &c : cases) {
        // Hiding the scene first makes its visibility show that this click, not an earlier one,
        // handed a scene over.
        f.scene.hide();
        f.window->topicButton(c.button)->click();
        EXPECT_EQ(f.handedOver.topicNo, c.topicNo);
        EXPECT_EQ(f.handedOver.unitDir, c.unitDir);
        EXPECT_EQ(f.handedOver.currentTopic, c.button);
        EXPECT_TRUE(f.scene.isVisible());
    }
}

TEST(MainWindow, SceneEntriesOfTheMenusHandTheirSceneOver)
{
    Fixture f;
    f.dir.writeLines("SceneTi", sceneTi("Span", {" A"}));
    f.start();
    const struct {
        int m, k;
        const char *topicNo, *unitDir;
        int topic;
    } cases[] = {
        {2, 1, "01", "basics", 21}, // the title entry's word SYSTEM stands for basics
        {3, 1, "02", "EXTRAS", 22},
        {3, 2, "03", "UnitA", 23},  // the word of the entry before the chosen one
        {3, 3, "04", "UnitB", 24},
    };
    for (const auto &c : cases) {
        f.scene.hide();
        f.window->menuItem(c.m, c.k)->trigger();
        EXPECT_EQ(f.handedOver.topicNo, c.topicNo);
        EXPECT_EQ(f.handedOver.unitDir, c.unitDir);
        EXPECT_EQ(f.handedOver.currentTopic, c.topic);
        EXPECT_TRUE(f.scene.isVisible());
    }
    // An entry numbered 10 or more opens no scene.
    f.scene.hide();
    f.window->menuItem(2, 2)->trigger();
    EXPECT_FALSE(f.scene.isVisible());
    // handedOver still holds the previous case's topic number, so this trigger handed nothing
    // over.
    EXPECT_EQ(f.handedOver.topicNo, "04");
    // Scene entries ask for no word list.
    EXPECT_TRUE(f.dictionaryRequests.empty());
}

TEST(MainWindow, DictionaryAndQuitCommands)
{
    Fixture f;
    f.dir.writeLines("SceneTi", sceneTi("Span", {" A"}));
    f.start();
    f.window->show();
    // Item (1, 2), tag 12, asks for the dictionary; a single-language edition sends language 0.
    f.window->menuItem(1, 2)->trigger();
    EXPECT_TRUE(f.dictionary.isVisible());
    EXPECT_EQ(f.dictionaryRequests, (std::vector<std::pair<int, int>>{{12, 0}}));
    EXPECT_TRUE(f.messages().shown.empty());

    // The recorder answers the confirmation with false, so the quit is cancelled and the window
    // stays.
    f.messages().answers = {false};
    f.window->menuItem(1, 3)->trigger();
    ASSERT_EQ(f.messages().shown.size(), 1u);
    EXPECT_EQ(f.messages().shown[0].kind, "confirm");
    EXPECT_EQ(f.messages().shown[0].title, QStringLiteral("Vocarama"));
    EXPECT_EQ(f.messages().shown[0].text, QStringLiteral("   You want to QUIT?" "?!!"));
    EXPECT_TRUE(f.window->isVisible());

    f.messages().answers = {true};
    // Answered with true, the quit goes ahead and the window closes.
    f.window->menuItem(1, 3)->trigger();
    EXPECT_FALSE(f.window->isVisible());
}

TEST(MainWindow, KoreanSecondItemAsksToQuit)
{
    Fixture f;
    // The KOREAN key makes item 2 ask to quit; defaultAnswer false keeps the window open, and item
    // 1 still opens the dictionary.
    f.dir.writeLines("SceneTi", sceneTi("KOREAN", {" A"}, {"hanA", "hanB"}));
    f.start();
    f.messages().defaultAnswer = false;
    f.window->menuItem(1, 2)->trigger();
    EXPECT_EQ(f.messages().shown.size(), 1u);
    EXPECT_FALSE(f.dictionary.isVisible());
    f.window->menuItem(1, 1)->trigger();
    EXPECT_TRUE(f.dictionary.isVisible());
}

TEST(MainWindow, SingleLanguageMenuTitledLanguagePicksTheTranslation)
{
    Fixture f;
    std::vector<std::string> lines = sceneTi("ENG", {" A"});
    // Menu 2 becomes the translation menu.
    auto more = std::find(lines.begin(), lines.end(), " More");
    *more = "LANGUAGE";
    f.dir.writeLines("SceneTi", lines);
    // One word line, enough for the translation table to be read.
    f.dir.writeLines("dict.txt", {"0", "\"1\",\"sofa\",\"sofá\",\"canapé\",\"Sofa\""});
    f.start();
    // TransLang starts at 0, so no item of the translation menu is checked, though the items can
    // be checked.
    EXPECT_EQ(f.ctx->top.TransLang, 0);
    EXPECT_TRUE(f.window->menuItem(2, 1)->isCheckable());
    EXPECT_FALSE(f.window->menuItem(2, 1)->isChecked());
    f.window->menuItem(2, 2)->trigger();
    EXPECT_EQ(f.ctx->top.TransLang, 2);
    EXPECT_TRUE(f.window->menuItem(2, 2)->isChecked());
    f.window->menuItem(2, 1)->trigger();
    EXPECT_EQ(f.ctx->top.TransLang, 1);
    EXPECT_TRUE(f.window->menuItem(2, 1)->isChecked());
    EXPECT_FALSE(f.window->menuItem(2, 2)->isChecked());
    EXPECT_FALSE(f.scene.isVisible()); // the entry's number 1 opens nothing here
}

TEST(MainWindow, MultiLanguageMenusSwitchTranslationAndLanguage)
{
    Fixture f;
    f.dir.writeLines("SceneTi",
                     {"0", "2", " Living Room", " Kitchen", "c.jpg", "c.wav", "2", "a", "b", "A", "B", "ENGLISH", "",
                      "", "1", "3 none", "3",
                      "3", "Vocarama", "Vocarama", "Vocarama", "x", "10", "French", "Français", "Französisch", "x",
                      "10", "Quit", "Quitter", "Beenden", "x", "10",
                      "4", "Translation", "Traduction", "Übersetzung", "x", "10", "French", "Français", "Französisch",
                      "x", "10", "Spanish", "Espagnol", "Spanisch", "x", "10", "German", "Allemand", "Deutsch", "x", "10",
                      "4", "LANGUAGE", "LANGUE", "SPRACHE", "x", "10", "English", "Anglais", "Englisch", "x", "10",
                      "French", "Français", "Französisch", "x", "10", "German", "Allemand", "Deutsch", "x", "10",
                      "3", " Living Room", " Kitchen", " Salon", " Cuisine", " Wohnzimmer", " K\xFC" "che"});
    f.dir.writeLines("dict.txt", {"0", "\"1\",\"sofa\",\"canapé\",\"sofá\",\"Sofa\""});
    writeSymbol(f.dir, "living2.bmp", Qt::red);
    writeSymbol(f.dir, "kitchen2.BMP", Qt::red);
    f.start();
    ASSERT_TRUE(f.messages().shown.empty()) << f.messages().shown[0].text.toStdString();
    EXPECT_EQ(f.caption(1), QStringLiteral(" Living Room"));
    EXPECT_EQ(f.window->menu(3)->title(), QStringLiteral("LANGUAGE"));
    // The translation starts at 3 and the interface language at 1, so item 3 of Translation and
    // item 1 of LANGUAGE start checked.
    EXPECT_EQ(f.ctx->top.TransLang, 3);
    // The menus show the translation and the language chosen.
    auto checked = [&f](int m) {
        std::vector<int> out;
        for (int k = 1; QAction *item = f.window->menuItem(m, k); ++k)
            if (item->isChecked())
                out.push_back(k);
        return out;
    };
    EXPECT_EQ(checked(2), std::vector<int>{3});
    EXPECT_EQ(checked(3), std::vector<int>{1});
    EXPECT_FALSE(f.window->menuItem(1, 1)->isCheckable());

    // Choosing a translation leaves the interface language at 1.
    f.window->menuItem(2, 1)->trigger(); // Translation: French
    EXPECT_EQ(f.ctx->top.TransLang, 1);
    EXPECT_EQ(f.ctx->basic.InterfaceLang, 1);
    EXPECT_EQ(checked(2), std::vector<int>{1});

    f.window->menuItem(3, 2)->trigger(); // LANGUAGE: French
    EXPECT_EQ(f.ctx->basic.InterfaceLang, 2);
    EXPECT_EQ(checked(3), std::vector<int>{2});
    EXPECT_EQ(checked(2), std::vector<int>{1});
    EXPECT_EQ(f.ctx->top.TransLang, 1);
    // Switching the interface to French re-captions the buttons and menus from the second-language
    // columns; button 3 has no caption there and goes blank.
    EXPECT_EQ(f.caption(1), QStringLiteral(" Salon"));
    EXPECT_EQ(f.caption(2), QStringLiteral(" Cuisine"));
    EXPECT_EQ(f.caption(3), QString());
    EXPECT_EQ(f.window->menu(2)->title(), QStringLiteral("Traduction"));
    EXPECT_EQ(f.window->menuItem(2, 3)->text(), QStringLiteral("Allemand"));
    EXPECT_EQ(f.window->menu(3)->title(), QStringLiteral("LANGUE"));
    EXPECT_FALSE(f.window->topicButton(1)->glyph().isNull()); // pictures stay

    // The menus are still recognised by their first-language titles.
    f.window->menuItem(3, 3)->trigger();
    EXPECT_EQ(f.caption(2), QString::fromUtf8(" Küche")); // stored as Windows-1252
    f.window->menuItem(1, 1)->trigger(); // a dictionary list
    // Item 1 of menu 1 in the multi-language edition asks for dictionary language 1, tag 11.
    EXPECT_EQ(f.dictionaryRequests, (std::vector<std::pair<int, int>>{{11, 1}}));
    EXPECT_TRUE(f.dictionary.isVisible());
}

TEST(MainWindow, InstallsTheFontsTheLanguageCallsFor)
{
    std::vector<std::string> many;
    for (int i = 1; i <= 49; ++i)
        many.push_back("f" + std::to_string(i) + ".ttf");
    const struct Case {
        const char *key;
        std::vector<std::string> fonts;
        std::vector<std::pair<std::string, QString>> expected; // first and last (path, name)
        int registrations;
    } cases[] = {
        {"RUSSIAN", many, {{"fonts/f1.ttf", "riraduri"}, {"fonts/f1.ttf", "riraduri"}}, 1},
        {"EngRus", many, {{"fonts/f1.ttf", "riraduri"}, {"fonts/f1.ttf", "riraduri"}}, 1},
        {"KOREAN", {"han1", "han5"}, {{"fonts/han1.fot", "hangul1"}, {"fonts/han5.fot", "hangul2"}}, 2},
        {"JAPANESE", {"a.ttf", "b.ttf"}, {{"fonts/a.ttf", "fonts/jpn1"}, {"fonts/b.ttf", "fonts/jpn2"}}, 2},
        {"JAPAN", {"a.ttf"}, {{"jpnno1.fot", "jpn1"}, {"hira1.fot", "hira"}}, 3},
        {"CHINESE", many, {{"fonts/f1.ttf", "fonts/VidUred"}, {"fonts/f25.ttf", "fonts/CH20"}}, 25},
        {"EngChi", many, {{"fonts/f1.ttf", "fonts/VidUred"}, {"hira1.fot", "hira"}}, 49},
        {"Span", many, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        Fixture f;
        f.dir.writeLines("SceneTi", sceneTi(c.key, {" A"}, c.fonts));
        // Keys beginning with Eng get a dict.txt as well.
        if (std::string(c.key).rfind("Eng", 0) == 0)
            f.dir.writeLines("dict.txt", {"0", "\"1\",\"a\",\"b\",\"c\",\"d\""});
        f.start();
        ASSERT_TRUE(f.messages().shown.empty()) << f.messages().shown[0].text.toStdString();
        const auto &registered = fontsOf(*f.ctx).registered;
        ASSERT_EQ(static_cast<int>(registered.size()), c.registrations);
        EXPECT_EQ(f.ctx->screenFontNames.size(), c.registrations);
        if (c.registrations == 0)
            continue;
        EXPECT_EQ(registered.front(), f.dir.path() / c.expected.front().first);
        EXPECT_EQ(f.ctx->top.FontPaths[1], c.expected.front().first);
        EXPECT_EQ(f.ctx->top.FontPaths[c.registrations], c.expected.back().first);
        EXPECT_TRUE(f.ctx->screenFontNames.contains(c.expected.front().second));
        EXPECT_TRUE(f.ctx->screenFontNames.contains(c.expected.back().second));
        // screenFontNames is kept sorted.
        EXPECT_TRUE(std::is_sorted(f.ctx->screenFontNames.begin(), f.ctx->screenFontNames.end()));
    }
}

TEST(MainWindow, ChineseAndTwoLanguageFontNames)
{
    std::vector<std::string> many;
    for (int i = 1; i <= 49; ++i)
        many.push_back("f" + std::to_string(i) + ".ttf");
    Fixture f;
    f.dir.writeLines("SceneTi", sceneTi("EngChi", {" A"}, many));
    f.dir.writeLines("dict.txt", {"0", "\"1\",\"a\",\"b\",\"c\",\"d\""});
    f.start();
    for (const char *name : {"fonts/CHB01", "fonts/CHB04", "fonts/CH01", "fonts/CH012", "fonts/CH020", "fonts/jpn1",
                             "fonts/jpn22", "katak"})
        EXPECT_TRUE(f.ctx->screenFontNames.contains(QString::fromLatin1(name))) << name;
    // The EngChi key starts with translation 1.
    EXPECT_EQ(f.ctx->top.TransLang, 1);
    EXPECT_EQ(f.ctx->top.FontPaths[48], "katak1.fot");

    // Closing the main window empties the screen's font list.
    f.window->show();
    f.window->close();
    EXPECT_TRUE(f.ctx->screenFontNames.isEmpty());
}

TEST(MainWindow, JapanRegistersThreeFontsWhateverTheCount)
{
    Fixture f;
    f.dir.writeLines("SceneTi", sceneTi("JAPAN", {" A"}, {"1.ttf", "2.ttf", "3.ttf", "4.ttf", "5.ttf"}));
    f.start();
    // JAPAN sets FontCount to 3 though SceneTi lists five fonts, and its second font is katak1.fot
    // in the installation root, not under fonts.
    EXPECT_EQ(f.ctx->basic.FontCount, 3);
    EXPECT_EQ(fontsOf(*f.ctx).registered.size(), 3u);
    EXPECT_EQ(fontsOf(*f.ctx).registered[1], f.dir.path() / "katak1.fot");
}

// A font that cannot be registered is named once a run, with why: its
// words show in another font, and nothing else would say so. The other
// fonts are registered and the window is built as before.
TEST(MainWindow, FontsThatCannotBeRegisteredAreNamedOnceWithWhy)
{
    Fixture f;
    // The list's blank entry names no file: nothing to register, nothing to
    // tell (the Chinese demos have such entries).
    f.dir.writeLines("SceneTi",
                     sceneTi("JAPANESE", {" Living Room"}, {"a.ttf", "b.ttf", "..\\..\\c.ttf", "d.ttf", "  "}));
    writeSymbol(f.dir, "living2.bmp", Qt::red);
    // beforeWindow runs before TVx1Cover is built, so the recording font registry already fails
    // a.ttf and d.ttf with these texts when the window registers its fonts.
    f.beforeWindow = [](AppContext &ctx) {
        fontsOf(ctx).problems["a.ttf"] = "cannot open the font: No such file or directory";
        fontsOf(ctx).problems["d.ttf"] = "it is cut short: its table \"glyf\" ends at byte 9000, beyond its end at "
                                         "byte 4096";
    };
    f.start();
    ASSERT_EQ(f.messages().errors().size(), 1u);
    // c.ttf is refused for its path and reported against SceneTi; the three problems come in one
    // error, in the list's order.
    EXPECT_EQ(f.messages().errors()[0].toStdString(),
              "fonts/a.ttf: cannot open the font: No such file or directory\n"
              "SceneTi: the file name \"fonts/..\\..\\c.ttf\" is refused: \"..\" leads out of the installation "
              "directory\n"
              "fonts/d.ttf: it is cut short: its table \"glyf\" ends at byte 9000, beyond its end at byte 4096");
    // The others are registered, and the window goes on to its symbols.
    EXPECT_EQ(fontsOf(*f.ctx).registered.size(), 3u);
    EXPECT_EQ(f.ctx->screenFontNames.size(), 5);
    EXPECT_FALSE(f.window->topicButton(1)->glyph().isNull());
    // Registered again (the dictionary does so as it closes), it is not
    // named again.
    f.ctx->registerFont(1, "fonts/a.ttf", QStringLiteral("fonts/jpn1"));
    EXPECT_TRUE(f.ctx->takeFontProblems().empty());
}

TEST(MainWindow, RussianSecondLanguageSkipsTheTranslationTable)
{
    Fixture f;
    f.dir.writeLines("SceneTi", sceneTi("EngRus", {" A"}));
    f.start(); // no dict.txt: it is not read
    EXPECT_TRUE(f.messages().shown.empty());
    EXPECT_EQ(f.ctx->top.TransLang, 1);
    // The stored language key becomes ENG.
    EXPECT_EQ(f.ctx->basic.LangKey.str(), "ENG");
}

TEST(MainWindow, TopicOpenedWithTheKeyboardAlone)
{
    Fixture f;
    std::vector<std::string> captions;
    for (int i = 1; i <= 12; ++i)
        captions.push_back(" Topic " + std::to_string(i));
    f.dir.writeLines("SceneTi", sceneTi("Span", captions));
    f.start();
    ASSERT_TRUE(f.showActive());

    // Sends the key to whatever has the focus, as a user's key press would.
    auto key = [](int k) { QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k)); };
    // The window opens with the first topic button focused.
    ASSERT_EQ(QApplication::focusWidget(), f.window->topicButton(1));
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.window->topicButton(2));
    // Down the column, across to the other one, and back up.
    const struct {
        Qt::Key key;
        int to;
    } steps[] = {{Qt::Key_Down, 3}, {Qt::Key_Right, 13}, {Qt::Key_Up, 12}, {Qt::Key_Left, 2},
                 {Qt::Key_Left, 2}, {Qt::Key_Up, 1},     {Qt::Key_Up, 1},    {Qt::Key_Right, 11}};
    for (const auto &step : steps) {
        key(step.key);
        EXPECT_EQ(QApplication::focusWidget(), f.window->topicButton(step.to)) << "to " << step.to;
    }
    EXPECT_FALSE(f.scene.isVisible());
    // Space presses the focused button, 11, which hands over topic "11".
    key(Qt::Key_Space);
    EXPECT_TRUE(f.scene.isVisible());
    EXPECT_EQ(f.handedOver.topicNo, "11");

    f.scene.hide();
    key(Qt::Key_Left);
    // Left brings the focus to button 1, and Return presses it as Space does.
    key(Qt::Key_Return);
    EXPECT_TRUE(f.scene.isVisible());
    EXPECT_EQ(f.handedOver.topicNo, "01");

    // A mouse press leaves the focus where it was.
    QTest::mouseClick(f.window->topicButton(5), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), f.window->topicButton(1));
}

TEST(MainWindow, F10AndAltOpenTheFirstMenu)
{
    Fixture f;
    f.dir.writeLines("SceneTi", sceneTi("Span", {" Living Room"}));
    f.start();
    ASSERT_TRUE(f.showActive());

    QTest::keyClick(f.window.get(), Qt::Key_F10);
    EXPECT_TRUE(f.window->menu(1)->isVisible());
    f.window->menu(1)->close();
    EXPECT_FALSE(f.window->menu(1)->isVisible());

    // Alt pressed and released on its own opens menu 1 as F10 does.
    QTest::keyPress(f.window.get(), Qt::Key_Alt);
    QTest::keyRelease(f.window.get(), Qt::Key_Alt);
    EXPECT_TRUE(f.window->menu(1)->isVisible());
    f.window->menu(1)->close();

    // Alt held for another key is no menu key.
    QTest::keyPress(f.window.get(), Qt::Key_Alt);
    QTest::keyClick(f.window.get(), Qt::Key_X, Qt::AltModifier);
    QTest::keyRelease(f.window.get(), Qt::Key_Alt);
    EXPECT_FALSE(f.window->menu(1)->isVisible());
}

TEST(MainWindow, AltAndAMenusKeyOpensItAndLettersPickItsItems)
{
    // The captions stay as the data gives them; each menu and item is
    // picked by the first of its letters that no other has taken.
    Fixture f;
    f.dir.writeLines("SceneTi", sceneTi("Span", {" Living Room"}));
    f.start();
    ASSERT_TRUE(f.showActive());
    EXPECT_EQ(f.window->menu(2)->title(), QStringLiteral(" More"));

    // Extras gets E: each title takes the first of its letters that no earlier title has taken,
    // Vocarama V and " More" M.
    QTest::keyClick(f.window.get(), Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(f.window->menu(3)->isVisible()) << "Alt+E did not open \"Extras\"";
    // Alt and another menu's key goes over to it.
    QTest::keyClick(f.window->menu(3), Qt::Key_M, Qt::AltModifier);
    ASSERT_TRUE(f.window->menu(2)->isVisible()) << "Alt+M did not open \" More\"";
    EXPECT_FALSE(f.window->menu(3)->isVisible());
    // "Numbers" by its N: the menu closes and the topic is handed over.
    int picked = 0;
    // Connected before the key press, so the tag of the item the key picks is caught as it
    // triggers.
    QObject::connect(f.window->menu(2), &QMenu::triggered, [&picked](QAction *item) { picked = item->data().toInt(); });
    // N picks " Numbers", tag 21, which closes the menu and hands its scene over.
    QTest::keyClick(f.window->menu(2), Qt::Key_N);
    EXPECT_FALSE(f.window->menu(2)->isVisible());
    EXPECT_TRUE(f.scene.isVisible());
    EXPECT_EQ(picked, 21);
}

TEST(MainWindow, TopicButtonsAreNamedButtons)
{
    Fixture f;
    f.dir.writeLines("SceneTi", sceneTi("Span", {" Living Room", " World"}));
    f.start();
    QAccessible::setActive(true);
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(f.window->topicButton(2));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    // Trimmed here because the caption keeps its leading blank.
    EXPECT_EQ(button->text(QAccessible::Name).trimmed(), QStringLiteral("World"));
    ASSERT_NE(button->actionInterface(), nullptr);
    EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}
