#pragma once

#include "core/edge_rect.h"

#include <string_view>

class GlyphCanvas;

// Where a Korean word's cells go. Cell k (1, 2, ...) has its origin at
// HangulLeft + HangulPitch * k; what is drawn in it stands this far left of
// that origin.
struct KoreanLayout {
    int HangulLeft = 8;    // left origin of the cell row
    int HangulTop = 28;    // top of every glyph
    int HangulPitch = 36;  // width of one cell
    int SyllableShift = 6; // a syllable's glyphs
    int SpaceShift = 30;   // a blank
    int MarkShift = 50;    // the marks "7", "8", "9", "<" (over the cell before)
    int CloseShift = 62;   // the mark ">" (over the cell before)
};

// What one window's Korean display is: the area it clears, whether an
// English line stands above the word, the glyphs' top and where the pen
// starts.
struct KoreanVariant {
    EdgeRect cleared;
    bool englishLine = false;
    int HangulTop = 28;
    int penX = 8, penY = 28;
};

// The scene window, below the picture: the English word above the Hangul.
inline constexpr KoreanVariant kKoreanScene{{2, 2, 512, 106}, true, 28, 8, 28};
// The dictionary window's picture: the Hangul alone.
inline constexpr KoreanVariant kKoreanDictionary{{2, 2, 471, 106}, false, 28, 8, 28};
// The quiz window's picture: the Hangul alone, 50 pixels higher (the upper
// 22 pixels of each glyph cell lie above the picture).
inline constexpr KoreanVariant kKoreanQuiz{{2, 2, 471, 106}, false, -22, 8, 8};

// At most this many cells are drawn; the rest of the word is left out.
inline constexpr int kKoreanCells = 12;
// Only this many bytes of a word are looked at.
inline constexpr int kKoreanWordBytes = 56;

// Draws a word of two-byte Johab syllables, with one-byte blanks and marks,
// composing each syllable from the glyphs of the positional fonts "Hangul1"
// to "Hangul5" at 72 pixels. Clears the variant's area white first (the
// English line, when the variant has one, goes at (38, 12)) and returns that
// area, which the window keeps as the one its words are drawn in.
// A lead byte with nothing after it ends the word; a syllable whose second
// byte is 0 leaves its cell empty.
EdgeRect DrawKorean(const KoreanVariant &variant, std::string_view english, std::string_view word, GlyphCanvas &canvas);
