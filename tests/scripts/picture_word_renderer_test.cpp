/*
 * Checks DrawWordOnPicture. It fills the given area white once, then draws the English word and
 * the foreign word as two Times New Roman lines at x 38: 32 pixels high at y 12, then 24 pixels
 * high at y 56.
 */
#include "scripts/picture_word_renderer.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

TEST(PictureWordRenderer, ClearsTheAreaThenDrawsTwoLines)
{
    RecordingCanvas canvas;
    const EdgeRect area{2, 2, 512, 106};
    DrawWordOnPicture("house", "\xC1\xFD", area, canvas);
    ASSERT_EQ(canvas.fills.size(), 1u);
    EXPECT_EQ(canvas.fills[0], (RecordingCanvas::Fill{area, Qt::white}));
    ASSERT_EQ(canvas.texts.size(), 2u);
    // The two lines differ in y, size and the first flag of Text; their second flag is the same.
    const RecordingCanvas::Text english{38, 12, "house", QStringLiteral("Times New Roman"), {FontSize::CellPixels, 32}, true, true};
    const RecordingCanvas::Text foreign{38, 56, "\xC1\xFD", QStringLiteral("Times New Roman"), {FontSize::CellPixels, 24}, false, true};
    EXPECT_EQ(canvas.texts[0], english);
    EXPECT_EQ(canvas.texts[1], foreign);
}

TEST(PictureWordRenderer, ASecondWordStartsFromAWhiteArea)
{
    RecordingCanvas canvas;
    const EdgeRect area{2, 2, 471, 124};
    DrawWordOnPicture("one", "uno", area, canvas);
    DrawWordOnPicture("two", "dos", area, canvas);
    ASSERT_EQ(canvas.fills.size(), 2u);
    // The second call fills the area again, covering the first word, and then draws; its English
    // is the third text recorded.
    EXPECT_EQ(canvas.fills[1].rect, area);
    EXPECT_EQ(canvas.texts[2].bytes, "two");
}
