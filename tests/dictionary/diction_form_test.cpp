/*
 * Drives the dictionary window TDictionForm over a temporary installation whose configuration
 * names the word files. Each test builds a Dictionary fixture, writes the word files, opens the
 * window as a menu command with a tag does, selects entries through the source list and then reads
 * the controls, which are found by their object names. The tests cover the layout, how records are
 * listed and translated in each language edition, font handling for Chinese and Japanese, what
 * closing clears, how unreadable or refused files are reported, and the memory taken by long
 * lists. The files must be written before the window is opened, since an opening reads them.
 */
#include "dictionary/diction_form.h"
#include "scene/scene_hand_over.h"
#include "platform/font_sizes.h"
#include "support/peak_memory.h"
#include "widgets/picture_box.h"
#include "support/test_context.h"
#include "support/test_fonts.h"

#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The window's controls, found by their names in the design.
struct Controls {
    QPushButton *CancelBtn, *HelpBtn;
    QListView *SrcList, *HighList, *FontNumList, *KanjiList;
    QLineEdit *Edit1, *Edit2;
    QWidget *Panel1;
    PictureBox *PanImage;
};

// A control that is missing fails the test, but its pointer is left null rather than skipped.
Controls ctl(TDictionForm &f)
{
    // The explicit template parameter lets T be deduced from each field's pointer type, so
    // findChild searches for that exact widget type.
    auto get = [&f]<typename T>(T *&out, const char *name) {
        out = f.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(out, nullptr) << name;
    };
    Controls c{};
    get(c.CancelBtn, "CancelBtn");
    get(c.HelpBtn, "HelpBtn");
    get(c.SrcList, "SrcList");
    get(c.HighList, "HighList");
    get(c.FontNumList, "FontNumList");
    get(c.KanjiList, "KanjiList");
    get(c.Edit1, "Edit1");
    get(c.Edit2, "Edit2");
    get(c.Panel1, "Panel1");
    get(c.PanImage, "PanImage");
    return c;
}

// The rows a list control shows.
int rows(const QListView *list)
{
    // Counts the model's rows rather than what is painted, so this holds for hidden and closed
    // lists as well.
    return list->model()->rowCount();
}

QStringList texts(const QListView *list)
{
    QStringList out;
    for (int i = 0; i < rows(list); ++i)
        out << list->model()->index(i, 0).data().toString();
    return out;
}

// Dark pixels drawn on the picture.
int inkOn(const PictureBox *picture)
{
    // Counts pixels with a gray level below 128; tests compare the count before and after a
    // selection instead of checking exact shapes.
    int count = 0;
    const QImage &image = picture->canvas();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    return count;
}

// An installation whose two word lists are English - foreign and foreign -
// English, and the dictionary window over it.
struct Dictionary {
    TempInstall dir;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<TDictionForm> form;

    // Word list 1 is engfor.txt titled "English - Foreign" and list 2 is foreng.txt, both slots
    // counted from 1. The 25 font file names give font registration something to register when a
    // Chinese dictionary closes.
    explicit Dictionary(const std::string &langKey = "Span")
    {
        ctx = contextIn(dir);
        Vx1Basic &b = ctx->basic;
        b.LangKey = langKey;
        b.DictListCount = 2;
        b.DictPairFirst[1] = "engfor.txt";
        b.DictPairFirst[2] = "foreng.txt";
        b.DictPairSecond[1] = "English - Foreign";
        b.DictPairSecond[2] = "Foreign - English";
        for (int i = 1; i <= 25; ++i)
            b.FontFiles[i] = "f" + std::to_string(i) + ".ttf";
        b.FontCount = 25;
        // The edition is derived from LangKey, so it is computed after LangKey is set and before
        // the form is built from the context.
        ctx->edition = Edition::of(b.LangKey, b.SecondLang);
        form = std::make_unique<TDictionForm>(*ctx);
    }
    // Shows the window as the menu command with tag `tag` does.
    TDictionForm &open(int tag, int dictLang = 0)
    {
        form->showList(tag, dictLang);
        return *form;
    }
    // Changing the current index is enough for the window to show the entry; no click is sent.
    void select(int entry) { ctl(*form).SrcList->setCurrentIndex(ctl(*form).SrcList->model()->index(entry, 0)); }
    // Messages are recorded rather than shown, so tests read the errors from here.
    RecordingMessages &messages() { return messagesOf(*ctx); }
};

} // namespace

TEST(DictionaryWindow, Design)
{
    Dictionary d;
    TDictionForm &f = *d.form;
    const Controls c = ctl(f);
    EXPECT_FALSE(f.isVisible());
    // The sizes and positions are fixed pixel values of the design, so any layout change must
    // update them here.
    EXPECT_EQ(f.size(), QSize(430, 401));
    EXPECT_EQ(c.CancelBtn->geometry(), QRect(336, 200, 77, 27));
    EXPECT_EQ(c.CancelBtn->text(), QStringLiteral("Close"));
    EXPECT_EQ(c.HelpBtn->geometry(), QRect(336, 236, 77, 27));
    EXPECT_EQ(c.HelpBtn->text(), QStringLiteral("&Help"));
    EXPECT_EQ(c.SrcList->geometry(), QRect(16, 8, 233, 257));
    EXPECT_EQ(c.HighList->geometry(), QRect(260, 12, 125, 133));
    EXPECT_EQ(c.FontNumList->geometry(), QRect(264, 144, 65, 57));
    EXPECT_EQ(c.KanjiList->geometry(), QRect(264, 208, 65, 57));
    EXPECT_EQ(c.Edit1->geometry(), QRect(16, 296, 305, 24));
    EXPECT_EQ(c.Edit2->geometry(), QRect(16, 344, 305, 24));
    EXPECT_EQ(c.Panel1->geometry(), QRect(16, 280, 409, 113));
    // PanImage lies inside Panel1, so its geometry is relative to the panel.
    EXPECT_EQ(c.PanImage->parentWidget(), c.Panel1);
    EXPECT_EQ(c.PanImage->geometry(), QRect(5, 5, 399, 103));
    EXPECT_FALSE(c.Edit2->isEnabled());

    d.dir.writeLines("engfor.txt", {"house", "casa"});
    // In this edition, English first shows only the list and the translation box, and the other
    // controls stay hidden.
    d.open(11);
    EXPECT_TRUE(c.SrcList->isVisible());
    EXPECT_TRUE(c.Edit1->isVisible());
    for (QWidget *hidden : std::initializer_list<QWidget *>{c.HighList, c.FontNumList, c.KanjiList, c.Edit2, c.Panel1})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
}

TEST(DictionaryWindow, BothDirectionsListTheRecordsAndShowTheSelectedTranslation)
{
    // lines is the word file, listed is what SrcList shows, and shown is Edit1 after selecting
    // entry select. A record takes two lines, an English one and a foreign one; the direction
    // decides which line is listed, and a record cut short lists or shows an empty word.
    const struct {
        const char *what;
        int tag;
        std::vector<std::string> lines;
        QString caption;
        QStringList listed;
        int select;
        QString shown;
    } cases[] = {
        {"English first; a blank line after the last record adds an empty entry", 11,
         {"house", "casa", "tree", "\xE1rbol", ""}, "English - Foreign", {"house", "tree", ""}, 1,
         QString::fromUtf8(" árbol")},
        {"foreign first; a file of three lines", 12, {"house", "casa", "tree"}, "Foreign - English", {"casa", ""}, 0,
         " house"},
        {"foreign first; the second entry has no translation", 12, {"house", "casa", "tree"}, "Foreign - English",
         {"casa", ""}, 1, " tree"},
        {"a command of the third item lists English first", 13, {"house", "casa"}, "English - Foreign", {"house"},
         0, " casa"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Dictionary d;
        // Odd tags read engfor.txt and even ones read foreng.txt, so tag 13 lists English first
        // just as 11 does.
        d.dir.writeLines(c.tag % 2 ? "engfor.txt" : "foreng.txt", c.lines);
        TDictionForm &f = d.open(c.tag);
        EXPECT_TRUE(d.messages().shown.empty());
        EXPECT_EQ(f.windowTitle(), c.caption);
        EXPECT_EQ(texts(ctl(f).SrcList), c.listed);
        // HighList is filled in step with SrcList, so the two always have the same number of rows.
        EXPECT_EQ(rows(ctl(f).HighList), c.listed.size());
        d.select(c.select);
        EXPECT_EQ(f.selectedEntry(), c.select);
        // The translation is shown after one leading space.
        EXPECT_EQ(ctl(f).Edit1->text(), c.shown);
        EXPECT_EQ(ctl(f).Edit1->font().family(), QStringLiteral("times new roman"));
    }
}

TEST(DictionaryWindow, KoreanEnglishFirstDrawsOnThePanel)
{
    Dictionary d("KOREAN");
    // The foreign word is given as raw bytes for the Korean drawing; only the ink it leaves is
    // checked.
    d.dir.writeLines("engfor.txt", {"house", "\x88\x61\xB4\x61"});
    d.dir.writeLines("foreng.txt", {"house", "\x88\x61\xB4\x61"});
    TDictionForm &f = d.open(11);
    const Controls c = ctl(f);
    EXPECT_TRUE(c.Panel1->isVisible());
    EXPECT_FALSE(c.Edit1->isVisible());
    EXPECT_FALSE(c.Edit2->isVisible());
    EXPECT_EQ(f.panelRect(), (EdgeRect{2, 2, 471, 106}));
    const int before = inkOn(c.PanImage);
    d.select(0);
    // More than 20 new dark pixels shows that selecting the entry drew the word on the panel.
    EXPECT_GT(inkOn(c.PanImage), before + 20);

    // Foreign first after an English-first showing: the translation box is
    // visible again (the panel would show no English word).
    f.close();
    // Opening foreign first after an English-first showing hides the panel and shows the box
    // again.
    d.open(12);
    EXPECT_FALSE(c.Panel1->isVisible());
    EXPECT_TRUE(c.Edit1->isVisible());
    d.select(0);
    EXPECT_EQ(c.Edit1->text(), QStringLiteral(" house"));
}

// The panel: a sunken edge (single border), a lowered outer ring, a white
// border of one pixel and a raised inner ring, the picture inside.
TEST(DictionaryWindow, PanelBevelsOutsideLoweredInsideRaised)
{
    Dictionary d("KOREAN");
    d.dir.writeLines("engfor.txt", {"house", "\x88\x61"});
    d.open(11);
    const Controls c = ctl(*d.form);
    ASSERT_TRUE(c.Panel1->isVisible());
    // The whole form is grabbed so the panel's edge pixels are read as they are painted.
    const QImage shot = d.form->grab().toImage();
    // Converting through rgb() drops the colour spec, so the comparison with pixelColor looks at
    // the colour values alone.
    const QColor light = QColor::fromRgb(c.Panel1->palette().color(QPalette::Light).rgb());
    const QColor dark = QColor::fromRgb(c.Panel1->palette().color(QPalette::Dark).rgb());
    const QRect p = c.Panel1->geometry();
    // The sample column is 200 pixels in and the sample row 50 pixels down, away from the corners,
    // so the horizontal rings are read where no vertical ring crosses them.
    const int x = p.left() + 200, y = p.top() + 50;
    // Row by row from the top edge inward, and from the bottom edge inward.
    EXPECT_EQ(shot.pixelColor(x, p.top()), dark) << "edge";
    EXPECT_EQ(shot.pixelColor(x, p.top() + 2), dark) << "outer ring, lowered";
    EXPECT_EQ(shot.pixelColor(x, p.top() + 3), QColor(Qt::white)) << "border";
    EXPECT_EQ(shot.pixelColor(x, p.top() + 4), light) << "inner ring, raised";
    // The bottom and right sides mirror the top and left sides: a lowered ring is dark at the top
    // and light at the bottom, and a raised ring is the reverse.
    EXPECT_EQ(shot.pixelColor(x, p.bottom()), light) << "edge";
    EXPECT_EQ(shot.pixelColor(x, p.bottom() - 2), light) << "outer ring, lowered";
    EXPECT_EQ(shot.pixelColor(x, p.bottom() - 3), QColor(Qt::white)) << "border";
    EXPECT_EQ(shot.pixelColor(x, p.bottom() - 4), dark) << "inner ring, raised";
    EXPECT_EQ(shot.pixelColor(p.left() + 2, y), dark);
    EXPECT_EQ(shot.pixelColor(p.left() + 4, y), light);
    EXPECT_EQ(shot.pixelColor(p.right() - 2, y), light);
    EXPECT_EQ(shot.pixelColor(p.right() - 4, y), dark);
    EXPECT_EQ(c.PanImage->geometry(), QRect(5, 5, 399, 103));
}

TEST(DictionaryWindow, KoreanForeignFirstInAFreshRunShowsTheTranslationBox)
{
    Dictionary d("KOREAN");
    d.dir.writeLines("foreng.txt", {"house", "\x88\x61\xB4\x61"});
    // Korean foreign first never uses the panel, even in a first showing.
    TDictionForm &f = d.open(12);
    EXPECT_FALSE(ctl(f).Panel1->isVisible());
    EXPECT_TRUE(ctl(f).Edit1->isVisible());
    d.select(0);
    EXPECT_EQ(ctl(f).Edit1->text(), QStringLiteral(" house"));
}

TEST(DictionaryWindow, JapanesePanelAndCharacterBox)
{
    Dictionary d("JAPANESE");
    // Japanese records take four lines: English, reading, font number and characters; two records
    // give two entries.
    const std::vector<std::string> words = {"tree", "ki", "7", "#AB", "river", "kawa", "7", "%C"};
    d.dir.writeLines("engfor.txt", words);
    d.dir.writeLines("foreng.txt", words);
    TDictionForm &f = d.open(11);
    const Controls c = ctl(f);
    EXPECT_TRUE(c.Panel1->isVisible());
    EXPECT_FALSE(c.Edit1->isVisible());
    EXPECT_FALSE(c.Edit2->isVisible());
    // The fourth and third lines of each record fill KanjiList and FontNumList.
    EXPECT_EQ(texts(c.KanjiList), (QStringList{"#AB", "%C"}));
    EXPECT_EQ(texts(c.FontNumList), (QStringList{"7", "7"}));
    const int before = inkOn(c.PanImage);
    d.select(1);
    EXPECT_GT(inkOn(c.PanImage), before + 20);
    // Edit1 gets the reading even while hidden behind the panel.
    EXPECT_EQ(c.Edit1->text(), QStringLiteral(" kawa"));

    f.close();
    d.open(12);
    EXPECT_FALSE(c.Panel1->isVisible());
    EXPECT_TRUE(c.Edit1->isVisible());
    EXPECT_TRUE(c.Edit2->isVisible());
    // Reopening starts with an empty translation box.
    EXPECT_EQ(c.Edit1->text(), QString());
    // Foreign first lists the second line of each record.
    EXPECT_EQ(texts(c.SrcList), (QStringList{"ki", "kawa"}));
    d.select(0);
    EXPECT_EQ(c.Edit1->text(), QStringLiteral(" tree"));
    // The Japanese drawing puts the translation into the character box too.
    EXPECT_EQ(c.Edit2->text(), QStringLiteral(" tree"));
}

TEST(DictionaryWindow, TheThreeFontJapaneseEditionHasNoFontListsToReadPast)
{
    // Its word files hold records of two lines, so the font lists stay empty
    // while the Japanese drawing looks up an entry's font and characters.
    Dictionary d("JAPAN");
    d.dir.writeLines("engfor.txt", {"tree", "ki", "river", "kawa"});
    TDictionForm &f = d.open(11);
    // With records of two lines there are no font numbers, so the panel stays hidden and selecting
    // an entry reports no error.
    EXPECT_EQ(rows(ctl(f).FontNumList), 0);
    EXPECT_FALSE(ctl(f).Panel1->isVisible());
    d.select(1);
    EXPECT_EQ(f.selectedEntry(), 1);
    EXPECT_EQ(ctl(f).Edit1->text(), QStringLiteral(" kawa"));
    EXPECT_TRUE(d.messages().shown.empty());
}

TEST(DictionaryWindow, ChineseCharactersInTheEntrysFont)
{
    Dictionary d("CHINESE");
    // Records take four lines; the last record's font number, "two", is not a number.
    d.dir.writeLines("engfor.txt", {"tree", "shu4", "7", "AB", "river", "he2", "20", "C", "book", "shu1", "22", "D",
                                    "cup", "bei1", "two", "E"});
    TDictionForm &f = d.open(11);
    const Controls c = ctl(f);
    EXPECT_TRUE(c.Edit2->isVisible());
    // Pinyin is shown in the VidUred face.
    EXPECT_EQ(c.Edit1->font().family(), QStringLiteral("VidUred"));
    const struct {
        int entry;
        const char *face;
        const char *characters;
        const char *pinyin;
    } cases[] = {{0, "CH07", "AB", " shu4"}, {1, "CH20", "C", " he2"}, {2, "CHB02", "D", " shu1"}};
    for (const auto &k : cases) {
        d.select(k.entry);
        EXPECT_EQ(c.Edit2->font().family(), QString::fromLatin1(k.face));
        // 24 points, as the program sizes fonts by points.
        const QFont points = fontByPoints(QString::fromLatin1(k.face), 24);
        EXPECT_EQ(c.Edit2->font().pointSize(), points.pointSize());
        EXPECT_EQ(c.Edit2->font().pixelSize(), points.pixelSize());
        EXPECT_EQ(c.Edit2->text(), QString::fromLatin1(k.characters));
        EXPECT_EQ(c.Edit1->text(), QString::fromLatin1(k.pinyin));
    }
    EXPECT_TRUE(d.messages().shown.empty());

    // A font number that is none: reported with its line, and the box does
    // not go on showing the characters of the entry before.
    d.select(3);
    EXPECT_EQ(d.messages().errors(),
              (std::vector<QString>{"engfor.txt, line 15: expected a font number, found \"two\""}));
    // The box is cleared instead of keeping the characters of entry 2.
    EXPECT_EQ(c.Edit2->text(), QString());
    EXPECT_EQ(c.Edit1->text(), QStringLiteral(" bei1"));

    // Foreign first: the pinyin is listed in its own font.
    f.close();
    d.dir.writeLines("foreng.txt", {"tree", "shu4", "7", "AB"});
    d.open(12);
    // Foreign first lists pinyin, so the list takes the pinyin face and the translation box goes
    // back to the plain face.
    EXPECT_EQ(c.SrcList->font().family(), QStringLiteral("VidUred"));
    EXPECT_EQ(c.Edit1->font().family(), QStringLiteral("times new roman"));
}

TEST(DictionaryWindow, ClosingEmptiesTheListsAndAShowingReadsTheFileOnce)
{
    Dictionary d;
    d.dir.writeLines("engfor.txt", {"house", "casa", "tree", "arbol"});
    // screenFontNames is set before closing to prove that closing clears it.
    d.ctx->screenFontNames = {"riraduri"};
    TDictionForm &f = d.open(11);
    d.select(1);
    ctl(f).CancelBtn->click();
    EXPECT_FALSE(f.isVisible());
    for (QListView *list : {ctl(f).SrcList, ctl(f).HighList, ctl(f).FontNumList, ctl(f).KanjiList})
        EXPECT_EQ(rows(list), 0) << list->objectName().toStdString();
    // The lists held behind the controls are released on closing as well.
    EXPECT_EQ(f.lists().count(), 0);
    EXPECT_TRUE(d.ctx->screenFontNames.isEmpty());
    // A non-Chinese edition registers no fonts on closing.
    EXPECT_TRUE(fontsOf(*d.ctx).registered.empty());

    d.open(11);
    EXPECT_EQ(texts(ctl(f).SrcList), (QStringList{"house", "tree"}));
    f.close();
    // A second opening reads the file again and gives the same list, with no selection carried
    // over.
    d.open(11);
    EXPECT_EQ(texts(ctl(f).SrcList), (QStringList{"house", "tree"}));
    // -1 means no entry is selected.
    EXPECT_EQ(f.selectedEntry(), -1);
}

TEST(DictionaryWindow, ClosingAChineseDictionaryRegistersTheChineseFontsAgain)
{
    Dictionary d("CHINESE");
    d.dir.writeLines("engfor.txt", {"tree", "shu4", "7", "AB"});
    TDictionForm &f = d.open(11);
    d.ctx->screenFontNames = {"something else"};
    f.close();
    const auto &registered = fontsOf(*d.ctx).registered;
    // All 25 fonts named in the configuration are registered again from the fonts directory, in
    // order.
    ASSERT_EQ(registered.size(), 25u);
    EXPECT_EQ(registered.front(), d.dir.path() / "fonts/f1.ttf");
    EXPECT_EQ(registered.back(), d.dir.path() / "fonts/f25.ttf");
    // FontPaths is indexed from 1, like FontFiles.
    EXPECT_EQ(d.ctx->top.FontPaths[1], "fonts/f1.ttf");
    EXPECT_EQ(d.ctx->top.FontPaths[25], "fonts/f25.ttf");
    const QStringList &names = d.ctx->screenFontNames;
    EXPECT_EQ(names.size(), 25);
    EXPECT_FALSE(names.contains("something else"));
    for (const char *name : {"fonts/VidUred", "fonts/CHB1", "fonts/CHB4", "fonts/CH1", "fonts/CH20"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    // The names replace the earlier ones and are kept sorted.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST(DictionaryWindow, ACommandWhileOpenOnlyBringsItToTheFront)
{
    Dictionary d;
    d.dir.writeLines("engfor.txt", {"house", "casa"});
    d.dir.writeLines("foreng.txt", {"house", "casa", "tree", "arbol"});
    TDictionForm &f = d.open(11);
    // A second command while the window is open keeps the first title and list; foreng.txt is not
    // read.
    d.open(12);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("English - Foreign"));
    EXPECT_EQ(texts(ctl(f).SrcList), (QStringList{"house"}));
}

TEST(DictionaryWindow, AWordFileThatCannotBeReadIsReported)
{
    Dictionary d;
    // A missing file still opens the window, with an empty list and the system's message in the
    // report.
    TDictionForm &f = d.open(12);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(d.messages().errors(), (std::vector<QString>{"foreng.txt: cannot open the file: No such file or directory"}));
    EXPECT_EQ(rows(ctl(f).SrcList), 0);
    f.close();

    // A list the configuration has no file for.
    d.ctx->basic.DictPairFirst[1] = "";
    d.open(11);
    EXPECT_EQ(d.messages().errors().back(), QStringLiteral("SceneTi: no word file is named for word list 1"));
}

// A word list is read from the installation only: a name that leads out of
// it is refused, naming the configuration, and nothing outside is listed.
TEST(DictionaryWindow, AWordFileOutsideTheInstallationIsRefused)
{
    Dictionary d;
    const struct {
        const char *name, *refusal;
    } cases[] = {
        {"..\\..\\..\\etc\\passwd", "\"..\" leads out of the installation directory"},
        {"/etc/passwd", "it is an absolute path, outside the installation directory"},
        {"C:\\etc\\passwd", "it names drive C:, which is not the data disc"},
    };
    // Each case closes the window, since an open window would ignore the next command.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        d.ctx->basic.DictPairFirst[1] = c.name;
        TDictionForm &f = d.open(11);
        ASSERT_FALSE(d.messages().errors().empty());
        EXPECT_EQ(d.messages().errors().back().toStdString(),
                  "SceneTi: the file name \"" + std::string(c.name) + "\" is refused: " + c.refusal);
        // A refused name leaves no list behind the controls.
        EXPECT_EQ(f.lists().count(), 0);
        f.close();
    }
}

// A long word list is put behind its controls in one step, sharing the
// file's text: a file of a megabyte of line ends (half a million entries,
// each empty) costs the text, four bytes a line and little more; an item and
// a string for each entry of each list cost hundreds of megabytes (and
// minutes).
TEST(DictionaryWindow, ALongWordListIsHeldOnceAndShownInOneStep)
{
    Dictionary d;
    const std::size_t bytes = 1u << 20;
    // 1 MiB of line ends gives 1048576 empty lines, which is 524288 records of two lines.
    d.dir.write("engfor.txt", std::string(bytes, '\n'));
    PeakMemory peak;
    TDictionForm &f = d.open(11);
    EXPECT_TRUE(d.messages().shown.empty());
    EXPECT_EQ(f.lists().count(), int(bytes / 2));
    EXPECT_EQ(rows(ctl(f).SrcList), int(bytes / 2));
    EXPECT_EQ(rows(ctl(f).HighList), int(bytes / 2));
    // Budget: the text once, four bytes per line for where each line starts,
    // and 8 MiB.
    if (peak.available())
        EXPECT_LT(peak.growthMiB(), 1.0 + 4 * 1.0 + 8.0);
    // Entry 262143 lies halfway through the list; its empty translation shows as the single
    // leading space.
    d.select(262143);
    EXPECT_EQ(f.selectedEntry(), 262143);
    EXPECT_EQ(ctl(f).Edit1->text(), QStringLiteral(" "));
}

TEST(DictionaryWindow, MultiLanguageModeShowsTheChosenList)
{
    Dictionary d("ENGLISH");
    Vx1Basic &b = d.ctx->basic;
    b.DictListCount = 6;
    for (int i = 1; i <= 6; ++i) {
        b.DictFiles[i] = "list" + std::to_string(i) + ".txt";
        b.DictTitles[i] = "Title " + std::to_string(i);
    }
    d.dir.writeLines("list4.txt", {"house", "maison"});
    // Tag 14 takes its file and title from slot 4 of DictFiles and DictTitles, which is picked by
    // the second argument.
    TDictionForm &f = d.open(14, 4);
    EXPECT_TRUE(d.messages().shown.empty());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Title 4"));
    // The second line of the record is listed, and nothing is selected yet.
    EXPECT_EQ(texts(ctl(f).SrcList), (QStringList{"maison"}));
    EXPECT_TRUE(ctl(f).Edit1->text().isEmpty());
}

TEST(DictionaryWindow, TheListWorksFromTheKeyboard)
{
    Dictionary d;
    d.dir.writeLines("engfor.txt", {"house", "casa", "tree", "arbol", "dog", "perro"});
    TDictionForm &f = d.open(11);
    QListView *list = ctl(f).SrcList;
    list->setFocus();
    // Nothing selected yet: a click does nothing.
    f.SrcListClick();
    EXPECT_EQ(f.selectedEntry(), -1);
    EXPECT_EQ(ctl(f).Edit1->text(), QString());

    // The first Down key makes entry 0 current, and that shows its translation.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(f.selectedEntry(), 0);
    EXPECT_EQ(ctl(f).Edit1->text(), QStringLiteral(" casa"));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(ctl(f).Edit1->text(), QStringLiteral(" perro"));
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(ctl(f).Edit1->text(), QStringLiteral(" arbol"));

    // Escape stands for the Close button.
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(rows(list), 0);
}

// A Japanese entry's characters are drawn in the font its number names, but
// in the extras unit in the one the topic of the scene handed over last
// names ("jpn1" fills its cells; the extras' "jpn21" is not there).
TEST(DictionaryWindow, JapaneseCharactersOfTheExtrasFollowTheLastScene)
{
    const QString failure = testfonts::registerTestFonts();
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    // This is the rectangle the full-cell test glyph fills at the drawing position, so ink
    // matching it means that font drew the characters.
    const QRect fullCell = testfonts::glyphRect(testfonts::kFull, {20, 52}, 42);
    const struct {
        SceneHandOver scene;
        bool entryFont;
    } cases[] = {
        {{}, true}, // no scene yet
        {{"07", "Unit02", 7}, true},
        {{"01", "EXTRAS", 21}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scene.unitDir);
        Dictionary d("JAPANESE");
        d.dir.writeLines("engfor.txt", {"tree", "ki", "1", "%c"});
        // The last scene must be handed over before the showing so that the drawing can use it.
        d.form->setLastScene(c.scene);
        d.open(11);
        d.select(0);
        // The inked area is measured only in the band where the characters are drawn.
        const QRect ink = testfonts::inkIn(ctl(*d.form).PanImage->canvas(), {0, 50, 200, 60});
        EXPECT_EQ(ink == fullCell, c.entryFont)
            << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    }
}
