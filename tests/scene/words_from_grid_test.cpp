#include "app/app_context.h"
#include "scene/words_from_grid.h"

#include <gtest/gtest.h>

namespace {

// Topic 3 starts at column 40 and has three words; the neighbouring columns
// belong to other topics.
void fillGrid(AppContext &ctx)
{
    ctx.top.SectionStart[3] = 40;
    for (int col = 38; col <= 44; ++col) {
        const std::string n = std::to_string(col);
        ctx.top.Grid.setCell(col, 1, "key" + n);
        ctx.top.Grid.setCell(col, 2, "english" + n);
        ctx.top.Grid.setCell(col, 3, "first" + n);
        ctx.top.Grid.setCell(col, 4, "second" + n);
        ctx.top.Grid.setCell(col, 5, "third" + n);
    }
}

} // namespace

TEST(WordsFromGrid, TakesTheTopicsColumnsAndTheChosenTranslation)
{
    struct Case {
        int transLang;
        const char *foreign1;  // SceneForeign[1] afterwards
        const char *foreign3;
    };
    const Case cases[] = {
        {1, "first40", "first42"},
        {2, "second40", "second42"},
        {3, "third40", "third42"},
        {0, "before", "before"},  // no translation chosen: kept
        {4, "before", "before"},
        {-1, "before", "before"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.transLang);
        AppContext ctx("/nonexistent");
        fillGrid(ctx);
        ctx.top.CurrentTopic = 3;
        ctx.top.TransLang = c.transLang;
        ctx.basic.SceneWordCount = 3;
        for (int r = 1; r <= 4; ++r) {
            ctx.basic.SceneEnglish[r] = "before";
            ctx.basic.SceneForeign[r] = "before";
        }
        WordsFromGrid(ctx);
        EXPECT_EQ(ctx.basic.SceneEnglish[1], "english40");
        EXPECT_EQ(ctx.basic.SceneEnglish[3], "english42");
        EXPECT_EQ(ctx.basic.SceneForeign[1], c.foreign1);
        EXPECT_EQ(ctx.basic.SceneForeign[3], c.foreign3);
        EXPECT_EQ(ctx.basic.SceneEnglish[4], "before");  // beyond the scene's words
        EXPECT_EQ(ctx.basic.SceneForeign[4], "before");
    }
}

TEST(WordsFromGrid, CutsWordsTo48Characters)
{
    AppContext ctx("/nonexistent");
    ctx.top.CurrentTopic = 1;
    ctx.top.SectionStart[1] = 5;
    ctx.top.TransLang = 2;
    ctx.top.Grid.setCell(5, 2, std::string(50, 'e'));
    ctx.top.Grid.setCell(5, 4, std::string(70, 'f'));
    ctx.basic.SceneWordCount = 1;
    WordsFromGrid(ctx);
    EXPECT_EQ(ctx.basic.SceneEnglish[1], std::string(48, 'e'));
    EXPECT_EQ(ctx.basic.SceneForeign[1], std::string(48, 'f'));
}

// A topic number outside the section table, or a word count beyond the word
// tables, must not read or write past them: an unknown topic has no words.
TEST(WordsFromGrid, UnknownTopicsAndExcessCountsStayInsideTheTables)
{
    for (int topic : {0, -5, 31, 1000}) {
        SCOPED_TRACE(topic);
        AppContext ctx("/nonexistent");
        fillGrid(ctx);
        ctx.top.CurrentTopic = topic;
        ctx.top.TransLang = 1;
        ctx.basic.SceneWordCount = 2;
        ctx.basic.SceneEnglish[1] = "old";
        ctx.basic.SceneForeign[2] = "old";
        WordsFromGrid(ctx);
        EXPECT_EQ(ctx.basic.SceneEnglish[1], "");
        EXPECT_EQ(ctx.basic.SceneForeign[2], "");
    }
    AppContext ctx("/nonexistent");
    fillGrid(ctx);
    ctx.top.CurrentTopic = 3;
    ctx.top.TransLang = 1;
    ctx.basic.SceneWordCount = 500;
    WordsFromGrid(ctx);
    EXPECT_EQ(ctx.basic.SceneEnglish[kMaxRegions], "");  // column 87 is empty
    EXPECT_EQ(ctx.basic.SceneEnglish[5], "english44");
}
