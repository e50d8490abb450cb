/*
 * Checks DrawKorean by drawing words onto a RecordingCanvas and comparing the recorded text calls
 * with expected glyphs. The helper glyphs keeps only the calls in a Hangul face and turns the
 * face's number into a font index. The helper draw runs one word through a variant, which is the
 * dictionary one unless another is named. Expected lists are built from ga, one and the +
 * operator, so each case reads as cells from left to right: the first syllable at x 38, each
 * further cell 36 to the right, blanks taking a cell and marks taking none.
 */
#include "scripts/korean_renderer.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One drawing call of a Hangul glyph (or blank, or mark).
struct Glyph {
    int font; // Hangul1..Hangul5
    int x, y;
    std::string code;
    friend bool operator==(const Glyph &, const Glyph &) = default;
    friend void PrintTo(const Glyph &g, std::ostream *os)
    {
        *os << "Hangul" << g.font << " (" << g.x << ", " << g.y << ") codes";
        for (unsigned char c : g.code)
            *os << ' ' << int(c);
    }
};

std::string ch(int code)
{
    // The cast keeps codes above 127 as their own byte, which PrintTo turns back into a number
    // through unsigned char.
    return std::string(1, static_cast<char>(code));
}

// The glyphs drawn, in order, leaving out the English line. Each must be
// drawn 72 pixels high on a clear brush.
std::vector<Glyph> glyphs(const RecordingCanvas &canvas)
{
    std::vector<Glyph> out;
    for (const RecordingCanvas::Text &t : canvas.texts) {
        // Only Hangul faces count, so the English line in Times New Roman is skipped; mid(6) drops
        // the six letters of "Hangul" and leaves the font number.
        if (!t.face.startsWith(QStringLiteral("Hangul")))
            continue;
        EXPECT_EQ(t.size, (FontSize{FontSize::CellPixels, 72}));
        EXPECT_TRUE(t.clear);
        out.push_back({t.face.mid(6).toInt(), t.x, t.y, t.bytes});
    }
    return out;
}

std::vector<Glyph> draw(std::string_view word, const KoreanVariant &variant = kKoreanDictionary)
{
    RecordingCanvas canvas;
    DrawKorean(variant, "house", word, canvas);
    return glyphs(canvas);
}

// Bytes 136, 97: initial 2, vowel 3 and no final, a syllable of neither
// vowel group; "a" and code 34 of "Hangul1".
const std::string kGa = "\x88\x61";
std::vector<Glyph> ga(int x, int y = 28)
{
    // A syllable is two overlaid calls at the same point: the initial's glyph first, then the
    // vowel's.
    return {{1, x, y, "a"}, {1, x, y, ch(34)}};
}

// A blank or a mark: one code of "Hangul1" at x.
std::vector<Glyph> one(int x, const char *code)
{
    return {{1, x, 28, code}};
}

std::vector<Glyph> operator+(std::vector<Glyph> a, const std::vector<Glyph> &b)
{
    // Because a is taken by value, the sum is built on that copy and the caller's list is left as
    // it was.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(KoreanRenderer, TokensTakeTheirCells)
{
    // The positions these cases encode: with k cells used so far, a syllable takes cell k+1 and is
    // drawn at 2+36(k+1), which is 38 for the first and 74 for the next. A blank also takes the
    // next cell but is drawn 24 to the left of it, at 14 alone and at 50 after one syllable. The
    // marks 7, 8, 9 and < take no cell and sit 8 left of cell k (30 after one syllable, -6 before
    // any), while > sits 20 left, at 18.
    const struct {
        const char *what;
        std::string word;
        std::vector<Glyph> drawn;
    } cases[] = {
        {"one syllable", kGa, ga(38)},
        {"one blank", " ", one(14, " ")},
        {"syllable, blank, syllable", kGa + " " + kGa, ga(38) + one(50, " ") + ga(110)},
        {"a mark over the syllable before", kGa + "7" + kGa, ga(38) + one(30, "7") + ga(74)},
        {"mark 8", kGa + "8", ga(38) + one(30, "8")},
        {"mark 9", kGa + "9", ga(38) + one(30, "9")},
        {"mark <", kGa + "<", ga(38) + one(30, "<")},
        {"closing mark", kGa + ">" + kGa, ga(38) + one(18, ">") + ga(74)},
        {"several marks", kGa + "7>" + kGa + "9", ga(38) + one(30, "7") + one(18, ">") + ga(74) + one(66, "9")},
        {"a mark before anything", "7", one(-6, "7")},
        {"empty word", "", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(draw(c.word), c.drawn) << c.what;
}

// Each class of syllable takes its font and its glyph codes: initial,
// vowel, then final.
TEST(KoreanRenderer, SyllablesByVowelGroupAndFinal)
{
    // Open syllables draw two glyphs and closed ones three, all at one point. In these cases the
    // font index also tells open from closed: 1 and 2 are open, 3 to 5 are closed.
    const struct {
        const char *what;
        unsigned char lead, second;
        std::vector<Glyph> drawn;
    } cases[] = {
        {"open, neither group", 136, 97, ga(38)},
        {"open, horizontal vowel (1, 5)", 137, 161, {{2, 38, 28, "a"}, {2, 38, 28, ch(42)}}},
        {"open, compound vowel (1, 6): initial from the lower range",
         137,
         193,
         {{1, 38, 28, "A"}, {1, 38, 28, ch(43)}}},
        {"open, vh 0 with a horizontal low part is neither", 136, 161, {{1, 38, 28, "a"}, {1, 38, 28, ch(36)}}},
        {"closed, neither group", 136, 98, {{3, 38, 28, "a"}, {3, 38, 28, ch(34)}, {3, 38, 28, "A"}}},
        {"closed, horizontal vowel (2, 3)", 138, 100, {{4, 38, 28, "a"}, {4, 38, 28, ch(46)}, {4, 38, 28, "C"}}},
        {"closed, compound vowel (3, 4): the font's own initial",
         139,
         134,
         {{5, 38, 28, "a"}, {5, 38, 28, ch(53)}, {5, 38, 28, "E"}}},
        {"last initial and vowel", 0xFF, 0xFF, {{3, 38, 28, ch(126)}, {3, 38, 28, ch(56)}, {3, 38, 28, ch(94)}}},
    };
    for (const auto &c : cases) {
        // The array has no terminator; the string_view is given its length of 2, so none is
        // needed.
        const char word[] = {static_cast<char>(c.lead), static_cast<char>(c.second)};
        EXPECT_EQ(draw(std::string_view(word, 2)), c.drawn) << c.what;
    }
}

TEST(KoreanRenderer, SecondBytesOneAndTwoStandFor129And130)
{
    // Second byte 129 gives an open syllable in font 1 and 130 a closed one in font 3; bytes 1 and
    // 2 must draw exactly the same.
    EXPECT_EQ(draw("\x88\x01"), draw("\x88\x81"));
    EXPECT_EQ(draw("\x88\x81"), (std::vector<Glyph>{{1, 38, 28, "a"}, {1, 38, 28, ch(35)}}));
    EXPECT_EQ(draw("\x88\x02"), draw("\x88\x82"));
    EXPECT_EQ(draw("\x88\x82"), (std::vector<Glyph>{{3, 38, 28, "a"}, {3, 38, 28, ch(35)}, {3, 38, 28, "A"}}));
}

TEST(KoreanRenderer, TwelveCellsAtMost)
{
    std::string twelve;
    // Twelve syllables fill 24 bytes; the expected twelfth sits at 2+36*12 = 434.
    for (int i = 0; i < 12; ++i)
        twelve += kGa;
    std::vector<Glyph> drawn;
    for (int k = 1; k <= 12; ++k)
        drawn = drawn + ga(2 + 36 * k);
    EXPECT_EQ(draw(twelve), drawn);
    EXPECT_EQ(draw(twelve + kGa + " " + kGa), drawn) << "the thirteenth syllable and what follows";
    EXPECT_EQ(draw(twelve + "7"), drawn) << "a mark after the twelfth cell";
    // Dropping the last syllable's two glyphs leaves the first eleven cells.
    const std::vector<Glyph> eleven(drawn.begin(), drawn.end() - 2);
    // The first 22 bytes are eleven syllables. The blank takes the twelfth cell and is drawn at
    // 434-24 = 410, and the syllable after it is never drawn.
    EXPECT_EQ(draw(twelve.substr(0, 22) + " " + kGa), eleven + one(8 - 30 + 36 * 12, " "))
        << "a blank in the twelfth cell ends the word";
}

TEST(KoreanRenderer, OnlyTheFirst56BytesAreLookedAt)
{
    // That makes 62 bytes, of which only 56 are read: 2 for the syllable and 54 marks, each at x
    // 30 because marks take no cell.
    const std::vector<Glyph> drawn = draw(kGa + std::string(60, '7'));
    ASSERT_EQ(drawn.size(), 2u + 54u);
    EXPECT_EQ(drawn.back(), (Glyph{1, 30, 28, "7"}));
}

// A word whose last lead byte has lost its second byte, and a second byte of
// 0, are not valid words: the one ends the word, the other leaves its cell
// empty. Neither reads a byte beyond the word.
TEST(KoreanRenderer, BrokenSyllables)
{
    const std::string buffer = kGa + kGa;
    // Three bytes are one whole syllable plus the next lead byte, so only the first syllable is
    // drawn.
    EXPECT_EQ(draw(std::string_view(buffer).substr(0, 3)), ga(38)) << "cut short after its lead byte";
    EXPECT_EQ(draw(std::string_view(buffer).substr(0, 1)), std::vector<Glyph>{}) << "a lone lead byte";
    // The zero second byte still uses up the first cell, so the following syllable lands at 74.
    EXPECT_EQ(draw(std::string("\x88\0", 2) + kGa), ga(74)) << "second byte 0";
    EXPECT_EQ(draw(std::string("\x88\0", 2)), std::vector<Glyph>{});
}

TEST(KoreanRenderer, TheThreeWindows)
{
    const struct {
        const char *what;
        const KoreanVariant &variant;
        EdgeRect cleared;
        bool english;
        int top, penY;
    } cases[] = {
        {"scene", kKoreanScene, {2, 2, 512, 106}, true, 28, 28},
        {"dictionary", kKoreanDictionary, {2, 2, 471, 106}, false, 28, 28},
        {"quiz", kKoreanQuiz, {2, 2, 471, 106}, false, -22, 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RecordingCanvas canvas;
        // Starting with the flag off shows that DrawKorean sets the clear brush itself.
        canvas.clear = false;
        // DrawKorean returns the rectangle it filled white: to 512 for the scene and to 471 for
        // the other two.
        EXPECT_EQ(DrawKorean(c.variant, "house", kGa, canvas), c.cleared);
        ASSERT_EQ(canvas.fills.size(), 1u);
        EXPECT_EQ(canvas.fills[0], (RecordingCanvas::Fill{c.cleared, Qt::white}));
        ASSERT_EQ(canvas.texts.size(), c.english ? 3u : 2u);
        if (c.english) {
            const RecordingCanvas::Text &english = canvas.texts[0];
            EXPECT_EQ(english.bytes, "house");
            EXPECT_EQ(english.face, QStringLiteral("Times New Roman"));
            EXPECT_EQ(english.size, (FontSize{FontSize::CellPixels, 32}));
            EXPECT_EQ(std::pair(english.x, english.y), std::pair(38, 12));
            EXPECT_FALSE(english.bold);
        }
        // The quiz draws its glyphs at y -22 while its pen ends at y 8; the other two use 28 for
        // both.
        EXPECT_EQ(glyphs(canvas), ga(38, c.top));
        // The pen stands where the word began; the canvas keeps the glyph
        // font and the clear brush.
        EXPECT_EQ(std::pair(canvas.penX, canvas.penY), std::pair(8, c.penY));
        EXPECT_EQ(canvas.face, QStringLiteral("Hangul1"));
        EXPECT_TRUE(canvas.clear);
    }
}

TEST(KoreanRenderer, AnEmptyWordClearsTheAreaAndDrawsTheEnglishOnly)
{
    RecordingCanvas canvas;
    // Even an empty word gets the white fill and the English line.
    DrawKorean(kKoreanScene, "house", "", canvas);
    ASSERT_EQ(canvas.fills.size(), 1u);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].bytes, "house");
}

TEST(KoreanRenderer, ABlankMovesThePen)
{
    RecordingCanvas canvas;
    DrawKorean(kKoreanQuiz, "", kGa + " ", canvas);
    // After a syllable and a blank the pen stands at 50, the x the blank was drawn at, where after
    // a syllable alone it stays at 8; y keeps the quiz's -22.
    EXPECT_EQ(std::pair(canvas.penX, canvas.penY), std::pair(8 - 30 + 72, -22));
}
