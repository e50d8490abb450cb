#pragma once

#include "core/edge_rect.h"
#include "core/glyph_canvas.h"

#include <QString>

#include <string_view>

// What one window's Japanese display is. Heights are cell heights in pixels
// unless `firstInPoints` says otherwise.
struct JapaneseVariant {
    EdgeRect cleared;
    bool englishLine = false; // the English word, bold on white, above the rest
    int romanisedX = 20, romanisedY = 36;
    FontSize firstFont;    // "Times New Roman" for glyphs before any switch
    int startTop = 72;     // glyph top before any switch character
    int kanaTop = 72;      // after "#" or "$"
    int characterTop = 72; // after "%"
    int kanaHeight = 48;
    int characterHeight = 42;
    int markHeight = 60;
};

// The scene window, below the picture. The bold set for the English line
// stays on for every line and glyph after it.
inline constexpr JapaneseVariant kJapaneseScene{
    {2, 2, 512, 124}, true, 20, 36, {FontSize::Points, 24}, 72, 62, 72, 48, 42, 60};
// The dictionary window's picture: the romanised word and the glyphs, in
// whatever style the picture's font has.
inline constexpr JapaneseVariant kJapaneseDictionary{
    {2, 2, 471, 106}, false, 20, 20, {FontSize::CellPixels, 24}, 52, 52, 52, 42, 42, 48};

// The glyph-code string's characters that are not glyphs.
inline constexpr char kHiraganaSwitch = '#';
inline constexpr char kKatakanaSwitch = '$';
inline constexpr char kCharacterSwitch = '%';
inline constexpr char kMark = '*';
inline constexpr char kLowMark = '+';
// Glyphs stand in cells this wide, the first with its left edge at kKanaCellLeft.
inline constexpr int kKanaCellLeft = 20;
inline constexpr int kKanaCellWidth = 44;
// At most this many glyphs are drawn; only this many bytes are looked at.
inline constexpr int kJapaneseGlyphs = 9;
inline constexpr int kJapaneseCodeBytes = 56;

// The character font of a topic: "jpn" and the number text (its first two
// characters, without a leading "0"). In the extras unit the topic number
// chooses instead: topics 1 and 2 use jpn21, later ones jpn22. The scene
// passes the topic number as the number text, the dictionary the entry's
// font number.
QString JapaneseCharacterFont(std::string_view numberText, std::string_view unitDir, std::string_view topicNo);

// One word: the English (scene only), the romanised word, the glyph-code
// string and the character font that "%" switches to.
struct JapaneseWord {
    std::string_view english;
    std::string_view romanised;
    std::string_view glyphCodes;
    QString characterFont;
};

// Draws a word in Japanese script below its Latin lines: "#" switches to the
// hiragana font "hira", "$" to the katakana font "katak", "%" to the
// character font; "*" and "+" lay a mark of "hira" over the glyph before; a
// byte 0 ends the string; every other byte is a glyph in the next 44-pixel
// cell. Clears the variant's area white first and returns it. The dictionary
// also puts a blank and the romanised word into its box `romanisedBox`, in
// "Times New Roman" 20 pixels high.
EdgeRect DrawJapanese(const JapaneseVariant &variant, const JapaneseWord &word, GlyphCanvas &canvas,
                      WordBox *romanisedBox = nullptr);

// The glyphs DrawJapanese draws for `glyphCodes` as characters: each glyph
// as the font that draws it names it, the marks as combining voicing marks
// that join the kana before them; glyphs before any switch character are
// the Western Windows characters of their bytes. None when a glyph's name
// names no character.
std::optional<QString> JapaneseCharacters(std::string_view glyphCodes, const QString &characterFont,
                                          const GlyphNames &names);
