// Korean and Japanese installations show their words on the scene window's
// drawing surface, glyph by glyph, in fonts made for the test.

#include "scene/face_form.h"
#include "scene/marker_label.h"
#include "widgets/picture_box.h"
#include "support/bmp4_writer.h"
#include "support/fake_media_player.h"
#include "support/test_context.h"
#include "support/test_fonts.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace testfonts;

namespace {

// A one-topic installation of the language `langKey` whose scene has two
// words, with the coordinates file's word lines as given.
struct Installation {
    TempInstall dir;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<TFaceForm> form;

    Installation(const std::string &langKey, const std::vector<std::string> &wordLines)
    {
        std::vector<std::string> coordinates = {"2 2", "1 0 2 0", "100 100 300 100"};
        coordinates.insert(coordinates.end(), wordLines.begin(), wordLines.end());
        coordinates.insert(coordinates.end(), {"1000", "2000"});
        dir.writeLines("alphs/Unit01/pic01", coordinates);
        WriteBmp4(dir.path() / langKey / "Unit01/pictures/scene01.bmp", Bmp4Picture(640, 200));
        ctx = contextIn(dir);
        ctx->basic.LangKey = langKey;
        ctx->edition = Edition::of(ctx->basic.LangKey, ctx->basic.SecondLang);
        ctx->services.makeMediaPlayer = [] {
            auto player = std::make_unique<FakeMediaPlayer>();
            player->fileLength = 50000;
            return player;
        };
        form = std::make_unique<TFaceForm>(*ctx);
        form->openTopic({"01", "Unit01", 1});
    }

    // Presses the marker of region r as the learner does.
    void press(int r)
    {
        MarkerLabel *marker = form->marker(r);
        ASSERT_NE(marker, nullptr);
        QTest::mousePress(marker, Qt::LeftButton);
        QTest::mouseRelease(marker, Qt::LeftButton);
    }

    const QImage &panImage() const { return form->findChild<PictureBox *>(QStringLiteral("PanImage"))->canvas(); }
    // Whether the drawing surface is dark at (x, y).
    bool inkAt(int x, int y) const { return qGray(panImage().pixel(x, y)) < 128; }
};

class SceneScripts : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString failure = registerTestFonts();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
};

} // namespace

// The Hangul fonts of the test are symbol-encoded: initial consonants are the
// left third of the cell, vowels the right third, finals the bottom third.
TEST_F(SceneScripts, KoreanWordsAreComposedAndReplaced)
{
    // Region 1: one open syllable in the first cell (x 38, y 28, 72 high).
    // Region 2: a blank, then a closed syllable in the second cell (x 74).
    Installation korean("KOREAN", {"sofa", "lamp", "\x88\x61", " \x88\x62"});
    ASSERT_TRUE(messagesOf(*korean.ctx).shown.empty()) << messagesOf(*korean.ctx).shown[0].text.toStdString();

    korean.press(1);
    EXPECT_EQ(korean.form->panelRect(), (EdgeRect{2, 2, 512, 106}));
    // Below the English line: initial, gap, vowel.
    EXPECT_TRUE(korean.inkAt(38 + 6, 80));
    EXPECT_FALSE(korean.inkAt(38 + 36, 80));
    EXPECT_TRUE(korean.inkAt(38 + 66, 80));
    EXPECT_FALSE(korean.inkAt(38 + 36, 95)) << "no final";
    EXPECT_EQ(inkIn(korean.panImage(), {0, 50, 608, 64}), QRect(QPoint(38, 50), QPoint(38 + 71, 28 + 71)));

    korean.press(2);
    // The first word is gone; the syllable stands in the second cell, its
    // final along the bottom.
    EXPECT_FALSE(korean.inkAt(38 + 6, 80));
    EXPECT_TRUE(korean.inkAt(74 + 6, 60));
    EXPECT_FALSE(korean.inkAt(74 + 36, 60));
    EXPECT_TRUE(korean.inkAt(74 + 36, 90));
    EXPECT_EQ(inkIn(korean.panImage(), {0, 50, 608, 64}), QRect(QPoint(74, 50), QPoint(74 + 71, 28 + 71)));
}

// The kana fonts of the test are ordinary fonts: hiragana are the left third
// of the cell, katakana the right third; characters of "jpn1" (topic 01)
// fill their cell.
TEST_F(SceneScripts, JapaneseWordsSwitchFontsAndAreReplaced)
{
    // Region 1: a hiragana (x 20, y 62, 48 high), then a character (x 64, y 72, 42 high).
    // Region 2: a katakana in the first cell.
    Installation japanese("JAPANESE", {"cat", "dog", "neko", "inu", "#a%b", "$c"});
    ASSERT_TRUE(messagesOf(*japanese.ctx).shown.empty()) << messagesOf(*japanese.ctx).shown[0].text.toStdString();

    japanese.press(1);
    EXPECT_EQ(japanese.form->panelRect(), (EdgeRect{2, 2, 512, 124}));
    EXPECT_TRUE(japanese.inkAt(20 + 8, 62 + 24));
    EXPECT_FALSE(japanese.inkAt(20 + 24, 62 + 24));
    EXPECT_FALSE(japanese.inkAt(64 + 21, 66)) << "the character's cell starts lower";
    EXPECT_TRUE(japanese.inkAt(64 + 21, 72 + 21));
    EXPECT_FALSE(japanese.inkAt(120, 90)) << "nothing after the second cell";

    japanese.press(2);
    EXPECT_FALSE(japanese.inkAt(20 + 8, 62 + 24));
    EXPECT_TRUE(japanese.inkAt(20 + 40, 62 + 24));
    EXPECT_FALSE(japanese.inkAt(64 + 21, 72 + 21));
}
