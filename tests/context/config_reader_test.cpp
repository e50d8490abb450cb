/*
 * Checks how ReadConfig turns a SceneTi file into the Vx1Basic record, and how FindDataDisc picks
 * the data disc among the fake drives. Each test writes lines into a TempInstall directory and
 * builds a state over it with stateIn. It then hands ReadConfig that state's input stream, its
 * FakeDrives and its basic record, and inspects the fields. Two fixtures supply the files: a
 * single-language Spanish one and a multi-language English one. Tests change single lines to reach
 * each branch. Bad input raises InputError naming the file, the 1-based line and what was
 * expected, and leaves the values already read in place.
 */
#include "context/config_reader.h"
#include "core/input_error.h"
#include "context/edition.h"
#include "support/model_state.h"

#include <gtest/gtest.h>

namespace {

// A single-language SceneTi: Spanish, four captions, two dictionaries, two
// menus. Line numbers (1-based) are noted where the tests refer to them.
std::vector<std::string> spanishSceneTi(const std::string &firstNumber = "0", const std::string &key = "Span")
{
    return {
        firstNumber,                                   // 1
        "4 topics of the Spanish edition",             // 2
        " Living Room",                                // 3
        " Kitchen and a caption that is far too long", // 4
        " Classroom",                                  // 5
        " Supermarket",                                // 6
        "cover.jpg",                                   // 7
        "cover.wav",                                   // 8
        "2",                                           // 9
        "words\\engspa.txt",                           // 10
        "words\\spaeng.txt",                           // 11
        "English - Spanish",                           // 12
        "Spanish - English",                           // 13
        key,                                           // 14
        "unused one",                                  // 15
        "unused two",                                  // 16
        "1",                                           // 17
        "riraduri.ttf",                                // 18
        "2",                                           // 19
        "4",                                           // 20
        "Vocarama",
        "x",
        "10",
        "Dictionary",
        "x",
        "10",
        "Diccionario",
        "x",
        "10",
        "Quit",
        "x",
        "10",
        "2",
        " More",
        "SYSTEM",
        "10",
        " Numbers",
        "Unit01",
        "1",
    };
}

std::vector<std::string> englishSceneTi()
{
    return {
        "0",
        "2",
        " Living Room",
        " Kitchen",
        "cover.jpg",
        "cover.wav",
        "3",
        "fr.txt",
        "es.txt",
        "de.txt",
        "English - French",
        "English - Spanish",
        "English - German",
        "ENGLISH",
        "",
        "",
        "2",         // font count
        "3 first",   // interface languages; the first font name is the rest of the line
        "second.ttf",
        "2",         // menus
        "2",         // menu 1: title and one item, three captions each
        "Vocarama", "Vocarama", "Vocarama", "x", "10",
        "French dictionary", "Dictionnaire", "Wörterbuch", "x", "10",
        "3",         // menu 2
        "LANGUAGE", "LANGUE", "SPRACHE", "x", "10",
        "English", "Anglais", "Englisch", "x", "10",
        "French", "Français", "Französisch", "x", "10",
        "3",         // interface languages, read again
        " Living Room", " Kitchen",
        " Salon", " Cuisine",
        " Wohnzimmer", " Küche",
    };
}

// Every line, the last one included, is followed by eol, so the file always ends with a line
// break.
std::string joined(const std::vector<std::string> &lines, const std::string &eol)
{
    std::string text;
    for (const auto &l : lines)
        text += l + eol;
    return text;
}

} // namespace

// With "0" on the first line ReadConfig neither looks for the disc nor asks any drive for its
// label, and the single-language file leaves the interface-language fields at 0.
TEST(ReadConfig, ReadsEverySingleLanguageRecord)
{
    TempInstall dir;
    dir.writeLines("SceneTi", spanishSceneTi());
    auto ctx = stateIn(dir);
    ReadConfig(ctx->input("SceneTi"), &ctx->drives, ctx->basic);
    const Vx1Basic &b = ctx->basic;

    EXPECT_FALSE(b.DiscFound);
    EXPECT_TRUE(ctx->drives.labelLookups.empty());
    EXPECT_EQ(b.TopicCaptionCount, 4);
    EXPECT_EQ(b.TopicCaptions[0][1].str(), " Living Room");
    EXPECT_EQ(b.TopicCaptions[0][2].str(), " Kitchen and a caption t"); // cut to 24
    EXPECT_EQ(b.TopicCaptions[0][4].str(), " Supermarket");
    EXPECT_EQ(b.CoverPictureFile.str(), "cover.jpg");
    EXPECT_EQ(b.CoverSoundFile.str(), "cover.wav");
    EXPECT_EQ(b.DictListCount, 2);
    EXPECT_EQ(b.DictPairFirst[1].str(), "words\\engspa.txt");
    EXPECT_EQ(b.DictPairFirst[2].str(), "words\\spaeng.txt");
    EXPECT_EQ(b.DictPairSecond[1].str(), "English - Spanish");
    EXPECT_EQ(b.DictPairSecond[2].str(), "Spanish - English");
    EXPECT_EQ(b.LangKey.str(), "Span");
    EXPECT_TRUE(b.SecondLang.empty());
    EXPECT_EQ(b.FontCount, 1);
    EXPECT_EQ(b.FontFiles[1].str(), "riraduri.ttf");
    EXPECT_EQ(b.MenuCount, 2);
    EXPECT_EQ(b.MenuEntryCounts[1], 4);
    EXPECT_EQ(b.MenuEntryCaptions[1][1].str(), "Vocarama");
    EXPECT_EQ(b.MenuEntryCaptions[1][4].str(), "Quit");
    EXPECT_EQ(b.MenuEntryNumbers[1][4], 10);
    EXPECT_EQ(b.MenuEntryCounts[2], 2);
    EXPECT_EQ(b.MenuEntryDirs[2][1].str(), "SYSTEM");
    EXPECT_EQ(b.MenuEntryCaptions[2][2].str(), " Numbers");
    EXPECT_EQ(b.MenuEntryNumbers[2][2], 1);
    EXPECT_EQ(b.MenuKeyLang, 0);
    EXPECT_EQ(b.InterfaceLang, 0);
    EXPECT_EQ(b.InterfaceLangCount, 0);
    // A Span key with no second language starts at translation 0, where the multi-language fixture
    // gives 3.
    EXPECT_EQ(Edition::of(b.LangKey, b.SecondLang).startingTransLang(), 0);
}

// Each terminator is tried alone, and values are checked near the start, in the middle and on the
// last line, so a stray carriage return left in a value or a count would show.
TEST(ReadConfig, LineEndsDoNotMatterAndNeverEnterValues)
{
    for (const std::string eol : {"\r\n", "\n", "\r"}) {
        TempInstall dir;
        dir.write("SceneTi", joined(spanishSceneTi(), eol));
        auto ctx = stateIn(dir);
        ReadConfig(ctx->input("SceneTi"), &ctx->drives, ctx->basic);
        EXPECT_EQ(ctx->basic.TopicCaptions[0][1].str(), " Living Room");
        EXPECT_EQ(ctx->basic.LangKey.str(), "Span");
        EXPECT_EQ(ctx->basic.MenuEntryNumbers[2][2], 1);
    }
}

TEST(ReadConfig, ListsOtherThanTwoReadFileNamesThenTitles)
{
    TempInstall dir;
    std::vector<std::string> lines = spanishSceneTi();
    // Replace the two pairs with three lists: three names of 12, three titles of 32.
    lines.erase(lines.begin() + 8, lines.begin() + 13);
    lines.insert(lines.begin() + 8, {"3", "first-list-name.txt", "b.txt", "c.txt",
                                      "A title that is longer than thirty-two characters", "B", "C"});
    dir.writeLines("SceneTi", lines);
    auto ctx = stateIn(dir);
    ReadConfig(ctx->input("SceneTi"), &ctx->drives, ctx->basic);
    EXPECT_EQ(ctx->basic.DictListCount, 3);
    EXPECT_EQ(ctx->basic.DictFiles[1].str(), "first-list-n");
    EXPECT_EQ(ctx->basic.DictFiles[3].str(), "c.txt");
    EXPECT_EQ(ctx->basic.DictTitles[1].str(), "A title that is longer than thir");
    EXPECT_EQ(ctx->basic.DictTitles[3].str(), "C");
    EXPECT_EQ(ctx->basic.LangKey.str(), "Span");
}

TEST(ReadConfig, ReadsTheMultiLanguageRecords)
{
    TempInstall dir;
    dir.writeLines("SceneTi", englishSceneTi());
    auto ctx = stateIn(dir);
    ReadConfig(ctx->input("SceneTi"), &ctx->drives, ctx->basic);
    const Vx1Basic &b = ctx->basic;
    EXPECT_EQ(b.LangKey.str(), "ENGLISH");
    EXPECT_EQ(b.FontCount, 2);
    EXPECT_EQ(b.FontFiles[1].str(), " first");
    EXPECT_EQ(b.FontFiles[2].str(), "second.ttf");
    EXPECT_EQ(b.MenuCount, 2);
    EXPECT_EQ(b.MenuEntryCaptionsML[1][2][2].str(), "Dictionnaire");
    EXPECT_EQ(b.MenuEntryCaptionsML[2][1][1].str(), "LANGUAGE");
    EXPECT_EQ(b.MenuEntryCaptionsML[2][3][3].str(), "Französisch");
    EXPECT_EQ(b.MenuEntryNumbers[2][3], 10);
    EXPECT_EQ(b.InterfaceLangCount, 3);
    EXPECT_EQ(b.TopicCaptions[2][1].str(), " Salon");
    EXPECT_EQ(b.TopicCaptions[3][2].str(), " Küche");
    EXPECT_EQ(b.MenuKeyLang, 1);
    EXPECT_EQ(b.InterfaceLang, 1);
    EXPECT_EQ(Edition::of(b.LangKey, b.SecondLang).startingTransLang(), 3);
}

// With "1" on the first line ReadConfig searches the drives. Finding the LEXIDOM disc turns ENG
// into English and SPAN or Span into Spanish, while without the disc those keys stay as they are.
// EngRus and EngChi always split into ENG and a second language, Russian or ChiJap.
TEST(ReadConfig, NormalisesTheLanguageKey)
{
    struct Case {
        const char *first;
        bool disc;
        const char *keyLine;
        const char *langKey;
        const char *secondLang;
    } cases[] = {
        {"0", true, "ENG", "ENG", ""},        // no search asked: the disc is not looked for
        {"1", true, "ENG", "English", ""},
        {"1", true, "SPAN", "Spanish", ""},
        {"1", true, "Span", "Spanish", ""},
        {"1", false, "Span", "Span", ""},
        {"1", false, "ENG", "ENG", ""},
        {"0", false, "EngRus", "ENG", "Russian"},
        {"1", true, "EngRus", "English", "Russian"},
        {"0", false, "EngChi", "ENG", "ChiJap"},
        {"1", true, "english", "english", ""},  // keys are compared with their case
        {"1", true, "ENGLISH", "ENGLISH", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.keyLine + (c.disc ? " with disc" : ""));
        TempInstall dir;
        std::vector<std::string> lines = c.keyLine == std::string("ENGLISH") ? englishSceneTi()
                                                                              : spanishSceneTi(c.first, c.keyLine);
        // This sets the flag for the English fixture too, whose first line is otherwise "0".
        lines[0] = c.first;
        dir.writeLines("SceneTi", lines);
        auto ctx = stateIn(dir);
        FakeDrives &drives = ctx->drives;
        // A: has no label in brackets, C: is labelled SYSTEM, and E: reads LEXIDOM only when the
        // case has the disc. The labels map holds what a lookup answers for each letter.
        drives.list = {"A:", "C: [SYSTEM]", "E: [LEXIDOM]"};
        drives.labels = {{'C', "SYSTEM"}};
        if (c.disc)
            drives.labels['E'] = "LEXIDOM";
        ReadConfig(ctx->input("SceneTi"), &ctx->drives, ctx->basic);
        EXPECT_EQ(ctx->basic.LangKey.str(), c.langKey);
        EXPECT_EQ(ctx->basic.SecondLang.str(), c.secondLang);
        EXPECT_EQ(ctx->basic.DiscFound, c.disc && std::string(c.first) == "1");
    }
}

// Entries with no brackets, empty brackets or "[no volume label]" are passed over without a
// lookup. The others are asked in list order until one answers LEXIDOM, so H is never asked in the
// first run.
TEST(FindDataDisc, SkipsDrivesWithoutALabelAndStopsAtTheDisc)
{
    TempInstall dir;
    auto ctx = stateIn(dir);
    FakeDrives &drives = ctx->drives;
    drives.list = {"A:", "C: []", "D: [DATA]", "F: [no volume label]", "G: [LEXIDOM]", "H: [OTHER]"};
    drives.labels = {{'D', "DATA"}, {'G', "LEXIDOM"}, {'H', "OTHER"}};
    FindDataDisc(&ctx->drives, ctx->basic);
    EXPECT_TRUE(ctx->basic.DiscFound);
    EXPECT_EQ(ctx->basic.DiscDrive.str(), "G");
    EXPECT_EQ(drives.labelLookups, (std::vector<char>{'D', 'G'}));

    // No disc: the letter of the last drive examined stays.
    drives.labels.erase('G');
    drives.labelLookups.clear();
    FindDataDisc(&ctx->drives, ctx->basic);
    EXPECT_FALSE(ctx->basic.DiscFound);
    EXPECT_EQ(ctx->basic.DiscDrive.str(), "H");
    EXPECT_EQ(drives.labelLookups, (std::vector<char>{'D', 'G', 'H'}));
}

// Each case changes the Spanish fixture in one place. The limits are 20 topic captions, 8
// dictionary lists, 56 font files, 6 menus and 6 entries per menu, and a value one past each is
// refused with the line that held it.
TEST(ReadConfig, RefusesBadFilesWithTheFileLineAndWhatWasExpected)
{
    struct Case {
        const char *name;
        std::function<void(std::vector<std::string> &)> edit;
        const char *message;
    } cases[] = {
        {"malformed count", [](auto &l) { l[8] = "two"; }, "SceneTi, line 9: expected a whole number, found \"two\""},
        {"too many captions", [](auto &l) { l[1] = "21 topics"; },
         "SceneTi, line 2: expected at most 20 topic captions, found 21"},
        {"too many lists", [](auto &l) { l[8] = "9"; }, "SceneTi, line 9: expected at most 8 dictionary lists, found 9"},
        {"too many fonts", [](auto &l) { l[16] = "57"; }, "SceneTi, line 17: expected at most 56 font files, found 57"},
        {"too many menus", [](auto &l) { l[18] = "7"; }, "SceneTi, line 19: expected at most 6 menus, found 7"},
        {"too many entries", [](auto &l) { l[19] = "7"; },
         "SceneTi, line 20: expected at most 6 entries in menu 1, found 7"},
        {"cut short", [](auto &l) { l.resize(19); }, "SceneTi, line 19: expected a whole number, found the end of the file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempInstall dir;
        std::vector<std::string> lines = spanishSceneTi();
        c.edit(lines);
        dir.writeLines("SceneTi", lines);
        auto ctx = stateIn(dir);
        try {
            ReadConfig(ctx->input("SceneTi"), &ctx->drives, ctx->basic);
            // ADD_FAILURE rather than FAIL lets the loop go on to the remaining cases.
            ADD_FAILURE() << "no error";
        } catch (const InputError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// The multi-language file allows at most 3 interface languages and 8 entries per menu, where the
// single-language file allows 6.
TEST(ReadConfig, MultiLanguageLimits)
{
    struct Case {
        int line; // 0-based index into the lines
        const char *value;
        const char *message;
    } cases[] = {
        {17, "4 first", "SceneTi, line 18: expected at most 3 interface languages, found 4"},
        {20, "9", "SceneTi, line 21: expected at most 8 entries in menu 1, found 9"},
    };
    for (const Case &c : cases) {
        TempInstall dir;
        std::vector<std::string> lines = englishSceneTi();
        lines[c.line] = c.value;
        dir.writeLines("SceneTi", lines);
        auto ctx = stateIn(dir);
        // The inner catch checks the message and rethrows, so EXPECT_THROW still fails when
        // nothing is thrown or the type differs.
        EXPECT_THROW(
            {
                try {
                    ReadConfig(ctx->input("SceneTi"), &ctx->drives, ctx->basic);
                } catch (const InputError &e) {
                    EXPECT_STREQ(e.what(), c.message);
                    throw;
                }
            },
            InputError);
    }
}

// A count beyond its table is refused before it is stored: the count keeps
// the value it had, so nothing that later walks the table goes past it.
TEST(ReadConfig, ACountBeyondItsTableIsNotStored)
{
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        int line; // 0-based index of the count's line
        const char *value;
        // Pointer to the count member under test, so one loop can preset and recheck any of them.
        int Vx1Basic::*count;
    };
    const Case cases[] = {
        {"topic captions", spanishSceneTi(), 1, "200 topics", &Vx1Basic::TopicCaptionCount},
        {"dictionary lists", spanishSceneTi(), 8, "9", &Vx1Basic::DictListCount},
        {"font files", spanishSceneTi(), 16, "57", &Vx1Basic::FontCount},
        {"menus", spanishSceneTi(), 18, "7", &Vx1Basic::MenuCount},
        {"interface languages before the fonts", englishSceneTi(), 17, "7 first", &Vx1Basic::InterfaceLangCount},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempInstall dir;
        std::vector<std::string> lines = c.lines;
        lines[c.line] = c.value;
        dir.writeLines("SceneTi", lines);
        auto ctx = stateIn(dir);
        // Presetting 1 makes any stored value, even a refused one, visible after the throw.
        ctx->basic.*c.count = 1;
        EXPECT_THROW(ReadConfig(ctx->input("SceneTi"), &ctx->drives, ctx->basic), InputError);
        EXPECT_EQ(ctx->basic.*c.count, 1);
    }
}

// No SceneTi is written here, and the message gives the file name followed by the reason the open
// failed.
TEST(ReadConfig, MissingFileIsAnErrorNamingIt)
{
    TempInstall dir;
    auto ctx = stateIn(dir);
    try {
        ReadConfig(ctx->input("SceneTi"), &ctx->drives, ctx->basic);
        FAIL() << "no error";
    } catch (const InputError &e) {
        EXPECT_EQ(std::string(e.what()), "SceneTi: cannot open the file: No such file or directory");
    }
}

TEST(ReadConfig, ValuesReadBeforeAnErrorStay)
{
    TempInstall dir;
    std::vector<std::string> lines = spanishSceneTi();
    lines[16] = "many";
    dir.writeLines("SceneTi", lines);
    auto ctx = stateIn(dir);
    EXPECT_THROW(ReadConfig(ctx->input("SceneTi"), &ctx->drives, ctx->basic), InputError);
    EXPECT_EQ(ctx->basic.TopicCaptionCount, 4);
    EXPECT_EQ(ctx->basic.LangKey.str(), "Span");
    EXPECT_EQ(ctx->basic.MenuCount, 0);
}
