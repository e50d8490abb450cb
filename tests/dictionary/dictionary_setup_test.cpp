/*
 * Checks how setUpDictionary arranges the dictionary window: which panel and edit boxes show,
 * their fonts, the caption, the word file and the list number, chosen from a configuration, a menu
 * tag and a chosen list. pairConfig builds a configuration with two lists in the pair tables.
 * setUp derives the edition from the configuration's LangKey and SecondLang before each call.
 * Further tests pin directionOfMenuTag, the Chinese font names from dictionaryChineseFont, and
 * entryFontNumber's parsing and error messages.
 */
#include "dictionary/dictionary_setup.h"

#include "context/edition.h"
#include "core/input_error.h"
#include "context/shared_state.h"

#include <gtest/gtest.h>

namespace {

// Expected fonts, compared whole (face and size): the word list's font, and the font that replaces
// it for pinyin or Cyrillic entries in the Chinese and Russian cases.
const DictionaryFont kList{QStringLiteral("times new roman"), 20};
const DictionaryFont kPinyin{QStringLiteral("VidUred"), 24};
const DictionaryFont kCyrillic{QStringLiteral("riraduri"), 24};

// The two lists go in the pair tables from index 1: list 1 reads English first under the first
// caption, and list 2 reads foreign first under the second.
Vx1Basic pairConfig(const char *key)
{
    Vx1Basic b;
    b.LangKey = key;
    b.DictListCount = 2;
    b.DictPairFirst[1] = "eng.txt";
    b.DictPairFirst[2] = "for.txt";
    b.DictPairSecond[1] = "English - Foreign";
    b.DictPairSecond[2] = "Foreign - English";
    return b;
}

// The arrangement for the configuration's own language key.
DictionarySetup setUp(const Vx1Basic &config, int menuTag, int dictLang)
{
    // The edition depends on SecondLang as well as LangKey, so a configuration with a second
    // language yields a different edition.
    return setUpDictionary(Edition::of(config.LangKey, config.SecondLang), config, menuTag, dictLang);
}

} // namespace

// Only tags 11, 13 and 15 read English first; every other tag tried, including the odd 17 and 21
// and also 0, reads foreign first.
TEST(DictionarySetup, DirectionFollowsTheMenuTag)
{
    for (int tag : {11, 13, 15})
        EXPECT_EQ(directionOfMenuTag(tag), DictionaryDirection::EnglishFirst) << tag;
    for (int tag : {0, 12, 14, 16, 17, 21})
        EXPECT_EQ(directionOfMenuTag(tag), DictionaryDirection::ForeignFirst) << tag;
}

// Each row pairs a key and tag with the expected arrangement. A key outside the four script
// languages, or one differing only in case, gets the plain arrangement: only edit1 shows, with the
// list font.
TEST(DictionarySetup, EachLanguageAndDirection)
{
    const struct {
        const char *key;
        int tag;
        bool panel, edit1, edit2, empty, script;
        DictionaryFont edit1Font, listFont;
    } cases[] = {
        // key        tag panel  edit1  edit2  empty  script
        {"KOREAN", 11, true, false, false, false, false, kList, kList},
        {"KOREAN", 12, false, true, false, false, false, kList, kList},
        {"JAPANESE", 11, true, false, false, true, true, kList, kList},
        {"JAPANESE", 12, false, true, true, true, true, kList, kList},
        {"CHINESE", 13, false, true, true, true, true, kPinyin, kList},
        {"CHINESE", 14, false, true, true, true, true, kList, kPinyin},
        {"RUSSIAN", 15, false, true, false, false, false, kCyrillic, kList},
        {"RUSSIAN", 16, false, true, false, false, false, kList, kCyrillic},
        // The three-font Japanese edition reads records of two lines.
        {"JAPAN", 11, false, true, false, false, false, kList, kList},
        {"Span", 11, false, true, false, false, false, kList, kList},
        // Keys are compared exactly.
        {"Korean", 11, false, true, false, false, false, kList, kList},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.tag));
        const DictionarySetup s = setUp(pairConfig(c.key), c.tag, 0);
        EXPECT_EQ(s.panelVisible, c.panel);
        EXPECT_EQ(s.edit1Visible, c.edit1);
        EXPECT_EQ(s.edit2Visible, c.edit2);
        EXPECT_EQ(s.emptyEdits, c.empty);
        EXPECT_EQ(s.scriptLines, c.script);
        EXPECT_EQ(s.edit1Font, c.edit1Font);
        EXPECT_EQ(s.srcListFont, c.listFont);
        // The table's tags all lie from 11 to 16, where oddness matches directionOfMenuTag. For
        // example, tag 13 gives English first, so the caption and file come from list 1.
        const bool englishFirst = c.tag % 2 == 1;
        EXPECT_EQ(s.caption, englishFirst ? "English - Foreign" : "Foreign - English");
        EXPECT_EQ(s.wordFile, englishFirst ? "eng.txt" : "for.txt");
    }
}

// Whole setups are compared, so any field that differs from the plain Span edition fails the
// check.
TEST(DictionarySetup, ASecondLanguageLeavesTheDictionaryPlain)
{
    // The two-language editions' scenes show Cyrillic or Chinese and
    // Japanese; their word lists are arranged as a plain edition's.
    for (const char *second : {"Russian", "ChiJap"}) {
        Vx1Basic twoLanguages = pairConfig("ENG");
        twoLanguages.SecondLang = second;
        for (int tag : {11, 12})
            EXPECT_EQ(setUp(twoLanguages, tag, 0), setUp(pairConfig("Span"), tag, 0)) << second << " " << tag;
    }
}

// The key "ENGLISH" chooses the list by dictLang rather than by the tag. Six lists exceed the pair
// tables, so the lists come from the file tables.
TEST(DictionarySetup, MultiLanguageModeTakesTheChosenList)
{
    Vx1Basic b;
    b.LangKey = "ENGLISH";
    b.DictListCount = 6;
    for (int i = 1; i <= 6; ++i) {
        b.DictFiles[i] = "list" + std::to_string(i) + ".txt";
        b.DictTitles[i] = "Title " + std::to_string(i);
    }
    for (int tag : {13, 14}) {
        const DictionarySetup s = setUp(b, tag, 3);
        EXPECT_EQ(s.wordFile, "list3.txt");
        EXPECT_EQ(s.caption, "Title 3");
        EXPECT_TRUE(s.emptyEdits);
        EXPECT_TRUE(s.edit1Visible);
        EXPECT_FALSE(s.panelVisible);
    }
    // The direction still follows the tag, even though the list comes from dictLang.
    EXPECT_EQ(setUp(b, 14, 3).direction, DictionaryDirection::ForeignFirst);
    // A list the configuration does not have names no file.
    EXPECT_EQ(setUp(b, 11, 7).wordFile, "");
    EXPECT_EQ(setUp(b, 11, 0).wordFile, "");
    EXPECT_EQ(setUp(b, 11, 9).wordFile, "");
}

// The table used depends on DictListCount, not on the language mode: two lists mean the pair
// tables and three mean the file tables.
TEST(DictionarySetup, ListsAreTakenFromWhereTheConfigurationPutThem)
{
    // Two lists stand in the pair tables, in multi-language mode too.
    Vx1Basic multi = pairConfig("ENGLISH");
    EXPECT_EQ(setUp(multi, 12, 2).wordFile, "for.txt");
    EXPECT_EQ(setUp(multi, 12, 2).caption, "Foreign - English");
    // With only two lists, list 3 does not exist, so the file name is empty.
    EXPECT_EQ(setUp(multi, 13, 3).wordFile, "");
    // Three lists stand in the file tables, in single-language mode too.
    Vx1Basic single;
    single.LangKey = "Span";
    single.DictListCount = 3;
    single.DictFiles[2] = "spaeng.txt";
    single.DictTitles[2] = "Spanish - English";
    EXPECT_EQ(setUp(single, 12, 0).wordFile, "spaeng.txt");
    EXPECT_EQ(setUp(single, 12, 0).caption, "Spanish - English");
    // In single-language mode tag 12 selects list 2 from the file tables, and listNumber records
    // that choice.
    EXPECT_EQ(setUp(single, 12, 0).listNumber, 2);
}

// Numbers 1 to 20 name CH plus two digits. From 21 the name is CHB plus the number less 20, so 24
// gives CHB04.
TEST(DictionarySetup, ChineseEntryFonts)
{
    const struct {
        int n;
        const char *face;
    } cases[] = {{1, "CH01"}, {7, "CH07"}, {9, "CH09"}, {12, "CH12"}, {20, "CH20"},
                 {21, "CHB01"}, {22, "CHB02"}, {24, "CHB04"}};
    for (const auto &c : cases)
        EXPECT_EQ(dictionaryChineseFont(c.n), QString::fromLatin1(c.face)) << c.n;
}

TEST(DictionarySetup, EntryFontNumbers)
{
    WordLists lists;
    lists.SrcList = {"a", "b", "c"};
    lists.FontNumList = {" 7 ", "x7", ""};
    EXPECT_EQ(entryFontNumber(lists, 0, "zh.txt"), 7);
    const struct {
        int entry;
        const char *message;
    } bad[] = {
        {1, "zh.txt, line 7: expected a font number, found \"x7\""},
        {2, "zh.txt, line 11: expected a font number, found an empty line"},
        // An entry the font list does not have (a record cut short).
        {3, "zh.txt, line 15: expected a font number, found an empty line"},
    };
    for (const auto &b : bad) {
        try {
            entryFontNumber(lists, b.entry, "zh.txt");
            ADD_FAILURE() << "no error for entry " << b.entry;
        } catch (const InputError &e) {
            EXPECT_STREQ(e.what(), b.message);
        }
    }
}
