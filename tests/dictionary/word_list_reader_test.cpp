/*
 * Checks that ReadWordList splits a text into the word lists. Two-line records fill SrcList and
 * HighList. With scriptLines, four-line records also fill FontNumList and KanjiList. The direction
 * decides which of the first two lines becomes the source entry. wordRecordFirstLine gives the
 * 1-based line on which an entry's record begins.
 */
#include "dictionary/word_list_reader.h"

#include "core/text_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Reads into a fresh WordLists, so no list carries entries from an earlier case. The name
// "words.txt" is the input's name.
WordLists read(const std::string &text, DictionaryDirection direction, bool scriptLines)
{
    TextInput input = TextInput::fromText(text, "words.txt");
    WordLists lists;
    ReadWordList(input, direction, scriptLines, lists);
    return lists;
}

constexpr auto EF = DictionaryDirection::EnglishFirst;
constexpr auto FF = DictionaryDirection::ForeignFirst;

} // namespace

// Line ends may be "\r\n" or "\n". When the lines run out partway through a record, the missing
// lines become empty strings, so both lists keep the same length.
TEST(WordListReader, RecordsOfTwoLinesInBothDirections)
{
    const struct {
        const char *what;
        std::string text;
        DictionaryDirection direction;
        Lines src, high;
    } cases[] = {
        {"English first", "house\r\ncasa\r\ndog\r\nperro\r\n", EF, {"house", "dog"}, {"casa", "perro"}},
        {"foreign first", "house\r\ncasa\r\ndog\r\nperro\r\n", FF, {"casa", "perro"}, {"house", "dog"}},
        {"a blank line after the last record is one more, empty entry", "house\r\ncasa\r\ndog\r\nperro\r\n\r\n", EF,
         {"house", "dog", ""}, {"casa", "perro", ""}},
        {"three lines: the second entry has no translation", "house\r\ncasa\r\ndog\r\n", EF, {"house", "dog"},
         {"casa", ""}},
        {"three lines, foreign first", "house\r\ncasa\r\ndog\r\n", FF, {"casa", ""}, {"house", "dog"}},
        {"no line end after the last line", "house\r\ncasa", EF, {"house"}, {"casa"}},
        {"an empty file lists nothing", "", EF, {}, {}},
        {"lines are taken whole, blanks and bytes as they are", "  big house \r\n\xE1rbol\xA0\nx\ny\n", EF,
         {"  big house ", "x"}, {"\xE1rbol\xA0", "y"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Without scriptLines, every record is two lines and the font lists stay empty.
        const WordLists lists = read(c.text, c.direction, false);
        EXPECT_EQ(lists.SrcList, c.src);
        EXPECT_EQ(lists.HighList, c.high);
        EXPECT_TRUE(lists.FontNumList.empty());
        EXPECT_TRUE(lists.KanjiList.empty());
    }
}

// Record lines are English, foreign, font number and characters. Only the first two swap with the
// direction; the last two always fill FontNumList and KanjiList.
TEST(WordListReader, RecordsOfFourLinesFillTheFontListsInBothDirections)
{
    const std::string text = "tree\r\nshu4\r\n7\r\nAB\r\nriver\r\nhe2\r\n22\r\nC\r\n";
    const WordLists ef = read(text, EF, true);
    EXPECT_EQ(ef.SrcList, (Lines{"tree", "river"}));
    EXPECT_EQ(ef.HighList, (Lines{"shu4", "he2"}));
    EXPECT_EQ(ef.FontNumList, (Lines{"7", "22"}));
    EXPECT_EQ(ef.KanjiList, (Lines{"AB", "C"}));
    const WordLists ff = read(text, FF, true);
    EXPECT_EQ(ff.SrcList, (Lines{"shu4", "he2"}));
    EXPECT_EQ(ff.HighList, (Lines{"tree", "river"}));
    EXPECT_EQ(ff.FontNumList, ef.FontNumList);
    EXPECT_EQ(ff.KanjiList, ef.KanjiList);

    // A record cut short by the end of the file still fills all four lists.
    const WordLists cut = read("tree\r\nshu4\r\n7\r\nAB\r\nriver\r\nhe2\r\n", EF, true);
    // The second record lacks its last two lines, yet it counts as an entry, padded with empty
    // strings.
    EXPECT_EQ(cut.count(), 2);
    EXPECT_EQ(cut.FontNumList, (Lines{"7", ""}));
    EXPECT_EQ(cut.KanjiList, (Lines{"AB", ""}));
}

TEST(WordListReader, EntriesBeginOnTheLinesOfTheirRecords)
{
    EXPECT_EQ(wordRecordFirstLine(0, false), 1);
    EXPECT_EQ(wordRecordFirstLine(2, false), 5);
    EXPECT_EQ(wordRecordFirstLine(2, true), 9);
}
