/*
 * Checks which face, size and text the Russian, Chinese and plain renderers put into the English,
 * middle and foreign boxes that RecordingBoxes records. Every renderer puts two blanks before the
 * English word. The Russian one puts only one blank before its Cyrillic and picks that line's size
 * from the word's byte length.
 */
#include "scripts/chinese_renderer.h"
#include "scripts/plain_renderer.h"
#include "scripts/russian_renderer.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

namespace {

// The renderers give sizes as cell heights in pixels, not points.
FontSize cell(int pixels) { return {FontSize::CellPixels, pixels}; }

} // namespace

// The foreign size changes between 20 and 21 bytes. Up to 20 bytes it stays 48 pixels, from 21 on
// it drops to 32, and an empty word counts as short.
TEST(RussianRenderer, ShortAndLongWordsInTheirHeights)
{
    struct Case {
        std::string russian;
        int height;
    };
    const Case cases[] = {
        {std::string(20, '\xE0'), 48}, // twenty bytes still fit the large size
        {std::string(21, '\xE0'), 32},
        {"", 48},
    };
    for (const Case &c : cases) {
        RecordingBoxes r;
        ShowRussian("tree", c.russian, r.boxes);
        EXPECT_EQ(r.english.face, QStringLiteral("Times New Roman"));
        EXPECT_EQ(r.english.size, cell(40));
        EXPECT_EQ(r.english.text, "  tree");
        EXPECT_EQ(r.foreign.face, QStringLiteral("riraduri"));
        EXPECT_EQ(r.foreign.size, cell(c.height)) << c.russian.size() << " bytes";
        // One blank only before the Cyrillic, and the bytes untouched.
        EXPECT_EQ(r.foreign.text, " " + c.russian);
        EXPECT_TRUE(r.foreign.visible);
        EXPECT_TRUE(r.middle.text.empty());
    }
}

TEST(ChineseRenderer, ThreeLinesInTheirFonts)
{
    RecordingBoxes r;
    // The foreign face comes from ChineseTopicFont, so unit UNIT02 and topic 03 give CH03, while
    // the romanized middle line gets its own face at 20 pixels.
    ShowChinese("kitchen", "chu2fang2", "\xB3\xF8\xB7\xBF", ChineseTopicFont("UNIT02", "03"), r.boxes);
    EXPECT_EQ(r.english.face, QStringLiteral("Times New Roman"));
    EXPECT_EQ(r.english.size, cell(24));
    EXPECT_EQ(r.english.text, "  kitchen");
    EXPECT_EQ(r.middle.face, QStringLiteral("VidUred"));
    EXPECT_EQ(r.middle.size, cell(20));
    EXPECT_EQ(r.middle.text, "  chu2fang2");
    EXPECT_EQ(r.foreign.face, QStringLiteral("CH03"));
    EXPECT_EQ(r.foreign.size, cell(36));
    EXPECT_EQ(r.foreign.text, "  \xB3\xF8\xB7\xBF");
}

TEST(ChineseRenderer, TopicFontOfTheExtrasUnit)
{
    // The extras unit puts a B after CH; any other unit gives CH and the topic number.
    EXPECT_EQ(ChineseTopicFont("EXTRAS", "02"), QStringLiteral("CHB02"));
    EXPECT_EQ(ChineseTopicFont("UNIT01", "12"), QStringLiteral("CH12"));
}

TEST(PlainRenderer, BothWordsInTheLargeSerifFace)
{
    RecordingBoxes r;
    ShowPlainWord("table", "la mesa", r.boxes);
    EXPECT_EQ(r.english.text, "  table");
    EXPECT_EQ(r.foreign.text, "  la mesa");
    EXPECT_EQ(r.foreign.size, cell(40));
    EXPECT_EQ(r.foreign.face, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(r.foreign.visible);
}
