/*
 * Tests ReadTrans and the SplitBefore and SplitAfter helpers it splits fields with. ReadTrans
 * reads a dictionary file of quoted, comma-separated lines into a WordGrid and records in
 * SectionStart the column where each run of lines with the same key begins. Each test writes
 * dict.txt into a TempInstall, builds a state over it with stateIn, and reads the file through
 * that state's input. The grid is read as cell(column, field): field 1 is the key, field 2 the
 * English word and fields 3 to 5 the translations, and a word line's column is its file line
 * number plus one.
 */
#include "mainwindow/trans_reader.h"
#include "core/input_error.h"
#include "support/model_state.h"

#include <gtest/gtest.h>

namespace {

// Builds a line in the file's format: key, English word, then three translations, each one quoted
// and the fields separated by ",".
std::string line(const std::string &key, const std::string &english, const std::string &t1 = "uno",
                 const std::string &t2 = "un", const std::string &t3 = "ein")
{
    return "\"" + key + "\",\"" + english + "\",\"" + t1 + "\",\"" + t2 + "\",\"" + t3 + "\"";
}

// SectionStart is 1-based, so this copies entries 1 to count and leaves out entry 0.
std::vector<int> sections(const ModelState &ctx, int count)
{
    return {ctx.top.SectionStart.begin() + 1, ctx.top.SectionStart.begin() + 1 + count};
}

} // namespace

TEST(SplitText, BeforeAndAfterTheFirstSeparator)
{
    struct Case {
        const char *text, *before, *after;
    } cases[] = {
        {"a\",\"b\",\"c", "a", "b\",\"c"},
        {"no separator", "no separator", ""},
        {"\",\"starts", "", "starts"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        // Only the first separator counts, and its quote marks belong to it. With no separator
        // everything is "before" and nothing is "after".
        EXPECT_EQ(SplitBefore("\",\"", c.text), c.before) << c.text;
        EXPECT_EQ(SplitAfter("\",\"", c.text), c.after) << c.text;
    }
}

TEST(ReadTrans, GroupsConsecutiveKeysAndFillsTheCells)
{
    TempInstall dir;
    dir.writeLines("dict.txt", {"1 header follows", "English words", line("A", "sofa", "sofá", "canapé", "Sofa"),
                                line("A", "lamp"), line("A", "chair"), line("B", "cup"), line("B", "plate")});
    auto ctx = stateIn(dir);
    ReadTrans(ctx->input("dict.txt"), ctx->top.Grid, ctx->top.SectionStart);
    EXPECT_EQ(sections(*ctx, 3), (std::vector<int>{4, 7, 8}));
    const WordGrid &g = ctx->top.Grid;
    EXPECT_EQ(g.cell(4, 1), "A");
    EXPECT_EQ(g.cell(4, 2), "sofa");
    EXPECT_EQ(g.cell(4, 3), "sofá");
    EXPECT_EQ(g.cell(4, 4), "canapé");
    EXPECT_EQ(g.cell(4, 5), "Sofa");
    EXPECT_EQ(g.cell(8, 2), "plate");
    EXPECT_EQ(g.cell(3, 2), "");  // header columns stay empty
    EXPECT_EQ(g.cell(9, 2), "");
}

TEST(ReadTrans, TheLastLineNeverStartsAGroup)
{
    TempInstall dir;
    dir.writeLines("dict.txt", {"0", line("A", "a1"), line("A", "a2"), line("B", "b1")});
    auto ctx = stateIn(dir);
    ReadTrans(ctx->input("dict.txt"), ctx->top.Grid, ctx->top.SectionStart);
    // B is not a group of its own: the end entry is the last line's column.
    EXPECT_EQ(sections(*ctx, 3), (std::vector<int>{3, 5, 0}));
    EXPECT_EQ(ctx->top.Grid.cell(5, 2), "b1");
}

TEST(ReadTrans, AnEmptyLastLineIsOneMoreColumn)
{
    TempInstall dir;
    dir.writeLines("dict.txt", {"0", line("A", "a1"), line("B", "b1"), line("B", "b2"), ""});
    auto ctx = stateIn(dir);
    ReadTrans(ctx->input("dict.txt"), ctx->top.Grid, ctx->top.SectionStart);
    EXPECT_EQ(sections(*ctx, 3), (std::vector<int>{3, 4, 6}));
    EXPECT_EQ(ctx->top.Grid.cell(5, 2), "b2");
    EXPECT_EQ(ctx->top.Grid.cell(6, 2), "");
}

TEST(ReadTrans, KeysCompareOnTheirFirstFortyCharactersAndInFileOrder)
{
    // Longer than the compared length, so the two long keys differ only past it.
    const std::string longKey(45, 'k');
    TempInstall dir;
    dir.writeLines("dict.txt", {"0", line(longKey + "1", "a"), line(longKey + "2", "b"), line("X", "c"),
                                line(longKey + "1", "d"), line("end", "e")});
    auto ctx = stateIn(dir);
    ReadTrans(ctx->input("dict.txt"), ctx->top.Grid, ctx->top.SectionStart);
    // The first two lines agree in 40 characters (the quote included): one group.
    // The long key coming back after X starts a new group.
    EXPECT_EQ(sections(*ctx, 4), (std::vector<int>{3, 5, 6, 7}));
}

TEST(ReadTrans, ShortAndBrokenLinesSplitAsTheyCan)
{
    TempInstall dir;
    dir.writeLines("dict.txt",
                   {"0", "\"A\",\"cat\",\"gato\",\"chat\"", "no separator \"here", line("A", "six") + ",\"extra\""});
    auto ctx = stateIn(dir);
    ReadTrans(ctx->input("dict.txt"), ctx->top.Grid, ctx->top.SectionStart);
    const WordGrid &g = ctx->top.Grid;
    EXPECT_EQ(g.cell(3, 3), "gato");
    EXPECT_EQ(g.cell(3, 4), "chat\""); // the last field keeps its closing quote
    EXPECT_EQ(g.cell(3, 5), "");
    EXPECT_EQ(g.cell(4, 1), "here");   // all after the first quote
    EXPECT_EQ(g.cell(4, 2), "");
    EXPECT_EQ(g.cell(5, 5), "ein");    // a sixth field is dropped
}

TEST(ReadTrans, RefusesWhatTheTablesCannotHold)
{
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        const char *message;
    };
    std::vector<std::string> groups30 = {"0"};
    for (int g = 1; g <= 30; ++g)
        groups30.push_back(line("G" + std::to_string(g), "w"));
    groups30.push_back(line("G30", "last"));
    std::vector<std::string> groups29 = {"0"};
    for (int g = 1; g <= 29; ++g)
        groups29.push_back(line("G" + std::to_string(g), "w"));
    groups29.push_back(line("G29", "last"));

    const Case cases[] = {
        {"header count", {"one", line("A", "a")}, "dict.txt, line 1: expected a whole number, found \"one\""},
        {"header lines", {"31"}, "dict.txt, line 1: expected at most 30 header lines, found 31"},
        {"groups", groups30, "dict.txt, line 31: expected at most 29 groups of words, found more (a new group starts here)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempInstall dir;
        dir.writeLines("dict.txt", c.lines);
        auto ctx = stateIn(dir);
        // A try block rather than EXPECT_THROW, so the message text can be compared as well.
        try {
            ReadTrans(ctx->input("dict.txt"), ctx->top.Grid, ctx->top.SectionStart);
            ADD_FAILURE() << "no error";
        } catch (const InputError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }

    TempInstall dir;
    dir.writeLines("dict.txt", groups29);
    auto ctx = stateIn(dir);
    ReadTrans(ctx->input("dict.txt"), ctx->top.Grid, ctx->top.SectionStart);
    EXPECT_EQ(ctx->top.SectionStart[29], 31);
    EXPECT_EQ(ctx->top.SectionStart[30], 32);
}

TEST(ReadTrans, MissingFileIsAnError)
{
    TempInstall dir;
    auto ctx = stateIn(dir);
    // No dict.txt was written; the InputError comes from this expression before any word is read.
    EXPECT_THROW(ReadTrans(ctx->input("dict.txt"), ctx->top.Grid, ctx->top.SectionStart), InputError);
}
