/*
 * Draws a Johab-coded Korean word by stacking two or three glyphs per syllable in one of five
 * positional Hangul fonts. compose splits a syllable's two bytes into initial, vowel and final
 * indices, then picks the font from the vowel's shape and from whether a final is present.
 * DrawKorean walks the word, giving each syllable or blank its own cell and drawing marks over the
 * cell before without advancing.
 */
#include "scripts/korean_renderer.h"

#include "core/glyph_canvas.h"
#include "scripts/picture_word_renderer.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kGlyphHeight = 72;

QString hangulFace(int number)
{
    return QStringLiteral("Hangul%1").arg(number);
}

// The vowel pairs (high part, low part of the Johab vowel index) written
// below the initial consonant: the vowels 13, 19, 20, 26 and 27.
bool isHorizontal(int vh, int vl)
{
    constexpr std::array<std::array<int, 2>, 5> pairs{{{1, 5}, {2, 3}, {2, 4}, {3, 2}, {3, 3}}};
    return std::ranges::find(pairs, std::array{vh, vl}) != pairs.end();
}

// The compound vowels 14, 15, 18, 21, 22, 23 and 28.
bool isCompound(int vh, int vl)
{
    constexpr std::array<std::array<int, 2>, 7> pairs{{{1, 6}, {1, 7}, {2, 2}, {2, 5}, {2, 6}, {2, 7}, {3, 4}}};
    return std::ranges::find(pairs, std::array{vh, vl}) != pairs.end();
}

// The font and the glyph codes that compose one syllable.
struct Syllable {
    int font = 1;
    int count = 0;
    std::array<unsigned char, 3> codes{};
};

Syllable compose(unsigned char lead, unsigned char second)
{
    // Two second bytes are stored in a substitute form.
    if (second == 1)
        second = 129;
    else if (second == 2)
        second = 130;
    // Example: lead 9 with second 129 gives m 128, fin 0, vh 1, vl 4, ini 2 and vowel code 41.
    // Neither list holds (1, 4), so Hangul1 draws codes 65 and then 41.
    const int m = second - 1;
    const int fin = m % 32;
    const int vh = lead % 4;
    const int vl = m / 32;
    const int ini = lead / 4;
    const auto code = [](int value) { return static_cast<unsigned char>(value % 256); };
    const unsigned char vowel = code(6 * vh + vl + 31);
    const bool horizontal = isHorizontal(vh, vl);
    const bool compound = isCompound(vh, vl);

    Syllable s;
    if (fin == 0) {
        // An open syllable uses font 1 when its vowel stands beside the initial and font 2 when it
        // stands below.
        s.font = horizontal ? 2 : 1;
        // Only an open syllable with a compound vowel takes its initial from
        // the lower range.
        s.codes = {code(compound ? ini + 31 : ini + 63), vowel, 0};
        s.count = 2;
    } else {
        // A closed syllable uses font 4 for vowels below, 5 for compound vowels and 3 otherwise;
        // the two lists share no pair, so their order does not matter.
        s.font = horizontal ? 4 : compound ? 5 : 3;
        s.codes = {code(ini + 63), vowel, code(fin + 64)};
        s.count = 3;
    }
    return s;
}

bool isMark(unsigned char b)
{
    return b == '7' || b == '8' || b == '9' || b == '<';
}

} // namespace

EdgeRect DrawKorean(const KoreanVariant &variant, std::string_view english, std::string_view word, GlyphCanvas &canvas)
{
    // Only HangulTop comes from the variant; every cell position and shift uses KoreanLayout's
    // defaults.
    KoreanLayout layout;
    layout.HangulTop = variant.HangulTop;

    ClearPanel(canvas, variant.cleared);
    if (variant.englishLine) {
        constexpr int kEnglishHeight = 32;
        constexpr int kEnglishX = 38, kEnglishY = 12;
        canvas.setFontName(QStringLiteral("Times New Roman"));
        canvas.setFontHeight(kEnglishHeight);
        canvas.textOut(kEnglishX, kEnglishY, english);
    }
    canvas.moveTo(variant.penX, variant.penY);
    canvas.setFontName(hangulFace(1));
    canvas.setFontHeight(kGlyphHeight);
    canvas.setBrushClear(true);

    const std::string_view bytes = word.substr(0, kKoreanWordBytes);
    const int y = layout.HangulTop;
    int k = 1;
    // Stops at 12 cells or 56 bytes, whichever comes first; only blanks and syllables advance k.
    for (std::size_t i = 0; i < bytes.size() && k <= kKoreanCells;) {
        const auto b = static_cast<unsigned char>(bytes[i++]);
        if (b == ' ') {
            // With the defaults, cell 1's origin is 8 + 36 = 44, so a blank is drawn at x 14 and a
            // syllable at x 38.
            const int x = layout.HangulLeft - layout.SpaceShift + layout.HangulPitch * k;
            // The font is set back to Hangul1 because the syllable drawn before may have left
            // another of the five fonts selected.
            canvas.setFontName(hangulFace(1));
            canvas.moveTo(x, y);
            canvas.textOut(x, y, " ");
            ++k;
        } else if (isMark(b) || b == '>') {
            const int shift = b == '>' ? layout.CloseShift : layout.MarkShift;
            canvas.setFontName(hangulFace(1));
            // k has not advanced, so a mark after the first syllable (k 2, origin 80) is drawn at
            // 30 with "7" to "<" and at 18 with ">".
            canvas.textOut(layout.HangulLeft - shift + layout.HangulPitch * k, y,
                           std::string_view(bytes.data() + i - 1, 1));
        } else {
            if (i == bytes.size())
                break; // a lead byte with no second byte: the word was cut short
            const auto second = static_cast<unsigned char>(bytes[i++]);
            // A zero second byte still takes up a cell, which is left empty.
            if (second != 0) {
                const Syllable s = compose(b, second);
                const int x = layout.HangulLeft - layout.SyllableShift + layout.HangulPitch * k;
                canvas.setFontName(hangulFace(s.font));
                for (int g = 0; g < s.count; ++g) {
                    const char glyph = static_cast<char>(s.codes[g]);
                    // All of a syllable's glyphs go to the same point and, with the clear brush,
                    // stack into one syllable.
                    canvas.textOut(x, y, std::string_view(&glyph, 1));
                }
            }
            ++k;
        }
    }
    return variant.cleared;
}
