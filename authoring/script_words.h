#pragma once

#include "authoring/code_page.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <string>

// The bytes the script fonts draw the words of the Korean, Japanese and
// Chinese editions with. Every word is stored in the code
// of the font that shows it, as the program expects: Johab syllables for the
// Hangul fonts, glyph-code strings for the kana and character fonts,
// font-specific bytes for the pinyin font and the Chinese character fonts.

// A character as messages name it: "U+" and at least four hexadecimal digits
// in capitals ("U+00E9", "U+1F600").
QString CodePointName(char32_t c);

// --- Korean -------------------------------------------------------------------

// The Johab bytes of a Korean text: two bytes per Hangul syllable (the lead
// byte with the initial and the high vowel bits, the second with the low
// vowel bits and the final), a blank as one byte. A second byte of 129 or 130
// is stored as 1 or 2, the substitute form the Hangul renderer reads. Throws
// EncodingError for any other character.
std::string JohabBytes(const QString &hangul);

// --- Japanese -----------------------------------------------------------------

// The code of a kana in the "hira" and "katak" fonts (the same code for a
// hiragana and its katakana), or -1. Voiced kana have no code of their own:
// they are the plain kana and a mark.
int KanaCode(char32_t kana);
// Every code of one kana font: code -> character.
QMap<int, char32_t> KanaFontCodes(bool katakana);

// The code table of one character font, filled as words ask for characters:
// each new character takes the next free code.
class FontCodes {
public:
    // Codes from `first` up to 255, leaving out bytes that mean something in
    // the strings (`reserved`), control bytes and the blank.
    FontCodes(int first, std::string reserved);
    // The character's code; throws EncodingError when the font is full.
    char code(char32_t c, const QString &word);
    // A Latin letter at its own code, below the codes given out.
    char keep(char32_t c);
    const QMap<int, char32_t> &table() const { return table_; }

private:
    int next_;
    std::string reserved_;
    QMap<int, char32_t> table_;
    QMap<char32_t, int> codes_;
};

// The glyph-code string of a Japanese word: "#" before hiragana, "$" before
// katakana, "%" before characters of the topic font, each only where the
// font changes; "*" and "+" after a kana for its voicing marks; Latin letters
// only at the start, where the program draws them in its Latin face. Throws
// EncodingError when the word needs more glyphs or bytes than the program
// draws.
std::string JapaneseGlyphCodes(const QString &written, FontCodes &characters);

// The romanised form of a kana reading (Hepburn, long vowels with a
// circumflex: "gakkô", "sofâ").
QString Romanised(const QString &reading);

// --- Chinese ------------------------------------------------------------------

// Pinyin with tone marks from pinyin with tone numbers ("chuang1hu5" gives
// "chuānghu", "nü3er2" gives "nǚ'ér").
QString PinyinWithMarks(const QString &numbered);
// The same pinyin for espeak-ng's pinyin voice: one syllable a word, with its
// tone number.
QString PinyinSpoken(const QString &numbered);
// The bytes of the pinyin font "VidUred" for a text with tone marks. Throws
// EncodingError for a character the font does not have.
std::string PinyinBytes(const QString &marked);
// Every code of the pinyin font: byte -> character.
QMap<int, char32_t> PinyinFontCodes();

// The character bytes of a Chinese word in its topic font (Latin letters keep
// their own codes).
std::string ChineseCharacterCodes(const QString &characters, FontCodes &font);
