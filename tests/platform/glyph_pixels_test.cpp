#include "platform/glyph_text.h"
#include "platform/painter_canvas.h"
#include "support/test_fonts.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

using namespace testfonts;

namespace {

class GlyphPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString failure = registerTestFonts();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        image.fill(Qt::white);
        canvas.setBrushClear(true);
    }

    QImage image{200, 120, QImage::Format_RGB32};
    PainterCanvas canvas{image};
};

} // namespace

TEST_F(GlyphPixels, TheFontsSayHowTheyAreEncoded)
{
    EXPECT_TRUE(isSymbolFace(QStringLiteral("VocaBoxSymbol")));
    EXPECT_TRUE(isSymbolFace(QStringLiteral("Hangul1")));
    EXPECT_FALSE(isSymbolFace(QStringLiteral("VocaBoxUnicode")));
    EXPECT_FALSE(isSymbolFace(QStringLiteral("hira")));
}

// A byte selects the glyph its code names in the face, drawn with the
// glyph's cell at the point: in an ordinary face through the Western Windows
// character of the byte (0x80 is the euro sign there), in a symbol face
// through the code itself. The two faces have different glyphs at 0x80, 0xBB
// and 0xE9, so a byte that reached the other face would show.
TEST_F(GlyphPixels, AByteLandsOnItsGlyphWithTheCellAtThePoint)
{
    const struct {
        const char *face;
        char byte;
        Shape shape;
    } cases[] = {
        {"VocaBoxUnicode", 'A', kFull},      {"VocaBoxUnicode", 'B', kLeft},      {"VocaBoxUnicode", '\x80', kTop},
        {"VocaBoxUnicode", '\xBB', kBottom}, {"VocaBoxUnicode", '\xE9', kCentre}, {"VocaBoxSymbol", 'A', kFull},
        {"VocaBoxSymbol", 'C', kRight},      {"VocaBoxSymbol", '\x80', kBottom},  {"VocaBoxSymbol", '\xBB', kCentre},
        {"VocaBoxSymbol", '\xE9', kTop},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.face) + " byte " + std::to_string(static_cast<unsigned char>(c.byte)));
        image.fill(Qt::white);
        canvas.setFontName(QString::fromLatin1(c.face));
        canvas.setFontHeight(72);
        canvas.textOut(30, 20, std::string_view(&c.byte, 1));
        EXPECT_EQ(inkIn(image, image.rect()), glyphRect(c.shape, {30, 20}, 72));
    }
}

TEST_F(GlyphPixels, GlyphsOfAStringStandSideBySide)
{
    canvas.setFontName(QStringLiteral("VocaBoxSymbol"));
    canvas.setFontHeight(24);
    canvas.textOut(10, 40, "A BC");
    EXPECT_EQ(inkIn(image, {0, 0, 200, 120}), QRect(10, 40, 24 * 4, 24));
    EXPECT_EQ(inkIn(image, {34, 0, 24, 120}), QRect()); // the blank
    EXPECT_EQ(inkIn(image, {58, 0, 24, 120}), glyphRect(kLeft, {58, 40}, 24));
}

// A height set by code is the cell's height; a size in points is a
// character height of points * 96 / 72 pixels, the cell less its internal
// leading. The leading face's cell is one and a half times its glyph square,
// with a quarter of the square's height above the glyphs.
TEST_F(GlyphPixels, CellHeightsAndPointSizes)
{
    canvas.setFontName(QStringLiteral("VocaBoxLeading"));
    const struct {
        bool points;
        int value;
        int square;
    } cases[] = {{false, 54, 36}, {true, 27, 36}, {false, 72, 48}, {true, 36, 48}, {true, 18, 24}};
    for (const auto &c : cases) {
        SCOPED_TRACE((c.points ? "points " : "cell ") + std::to_string(c.value));
        image.fill(Qt::white);
        if (c.points)
            canvas.setFontSize(c.value);
        else
            canvas.setFontHeight(c.value);
        canvas.textOut(20, 10, "A");
        EXPECT_EQ(inkIn(image, image.rect()), QRect(20, 10 + c.square / 4, c.square, c.square));
        EXPECT_EQ(canvas.font().pixelSize(), c.square); // not left to the screen's resolution
    }
}

TEST_F(GlyphPixels, AFaceNoFontBearsDrawsSubstituteCharacters)
{
    canvas.setFontName(QStringLiteral("NoSuchFaceAnywhere"));
    canvas.setFontHeight(40);
    canvas.textOut(10, 10, "\x81\xBB");
    EXPECT_FALSE(inkIn(image, image.rect()).isEmpty());
}
