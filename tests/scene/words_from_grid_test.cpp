#include "context/shared_state.h"
#include "context/scene_tables.h"
#include "scene/words_from_grid.h"

#include <gtest/gtest.h>

namespace {

// Topic 3 starts at column 40 and has three words; the neighbouring columns
// belong to other topics.
// The tables the copy reads and writes.
struct Tables {
    Vx1Top top;
    SceneTables scene;
    int topic = 0; // the topic handed over with the scene
};

void copyWords(Tables &ctx)
{
    WordsFromGrid(ctx.top.Grid, ctx.top.SectionStart, ctx.topic, ctx.top.TransLang, ctx.scene);
}

void fillGrid(Tables &ctx)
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
        Tables ctx;
        fillGrid(ctx);
        ctx.topic = 3;
        ctx.top.TransLang = c.transLang;
        ctx.scene.SceneWordCount = 3;
        for (int r = 1; r <= 4; ++r) {
            ctx.scene.SceneEnglish[r] = "before";
            ctx.scene.SceneForeign[r] = "before";
        }
        copyWords(ctx);
        EXPECT_EQ(ctx.scene.SceneEnglish[1], "english40");
        EXPECT_EQ(ctx.scene.SceneEnglish[3], "english42");
        EXPECT_EQ(ctx.scene.SceneForeign[1], c.foreign1);
        EXPECT_EQ(ctx.scene.SceneForeign[3], c.foreign3);
        EXPECT_EQ(ctx.scene.SceneEnglish[4], "before");  // beyond the scene's words
        EXPECT_EQ(ctx.scene.SceneForeign[4], "before");
    }
}

TEST(WordsFromGrid, CutsWordsTo48Characters)
{
    Tables ctx;
    ctx.topic = 1;
    ctx.top.SectionStart[1] = 5;
    ctx.top.TransLang = 2;
    ctx.top.Grid.setCell(5, 2, std::string(50, 'e'));
    ctx.top.Grid.setCell(5, 4, std::string(70, 'f'));
    ctx.scene.SceneWordCount = 1;
    copyWords(ctx);
    EXPECT_EQ(ctx.scene.SceneEnglish[1], std::string(48, 'e'));
    EXPECT_EQ(ctx.scene.SceneForeign[1], std::string(48, 'f'));
}

// A topic number outside the section table, or a word count beyond the word
// tables, must not read or write past them: an unknown topic has no words.
TEST(WordsFromGrid, UnknownTopicsAndExcessCountsStayInsideTheTables)
{
    for (int topic : {0, -5, 31, 1000}) {
        SCOPED_TRACE(topic);
        Tables ctx;
        fillGrid(ctx);
        ctx.topic = topic;
        ctx.top.TransLang = 1;
        ctx.scene.SceneWordCount = 2;
        ctx.scene.SceneEnglish[1] = "old";
        ctx.scene.SceneForeign[2] = "old";
        copyWords(ctx);
        EXPECT_EQ(ctx.scene.SceneEnglish[1], "");
        EXPECT_EQ(ctx.scene.SceneForeign[2], "");
    }
    Tables ctx;
    fillGrid(ctx);
    ctx.topic = 3;
    ctx.top.TransLang = 1;
    ctx.scene.SceneWordCount = 500;
    copyWords(ctx);
    EXPECT_EQ(ctx.scene.SceneEnglish[kMaxRegions], "");  // column 87 is empty
    EXPECT_EQ(ctx.scene.SceneEnglish[5], "english44");
}
