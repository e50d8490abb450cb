#pragma once

#include "dictionary/word_list_reader.h"

#include <QString>

#include <string>
#include <string_view>

class Edition;
struct Vx1Basic;
struct WordLists;

// The direction a dictionary command asks for: the first, third and fifth
// item of the dictionary menu (tags 11, 13, 15) list the English words, every
// other tag the foreign words.
DictionaryDirection directionOfMenuTag(int menuTag);

// A face and its cell height in pixels.
struct DictionaryFont {
    QString face;
    int pixels = 0;
    friend bool operator==(const DictionaryFont &, const DictionaryFont &) = default;
};

// How one showing of the dictionary window arranges itself, decided from the
// edition's answers, the direction and the chosen word list.
struct DictionarySetup {
    DictionaryDirection direction = DictionaryDirection::EnglishFirst;
    DictionaryFont edit1Font;   // the translation box
    DictionaryFont srcListFont; // the word list
    // The white panel on which Korean and Japanese translations are drawn.
    bool panelVisible = false;
    // The translation box: shown wherever this language and direction show the
    // translation in it, hidden where the panel shows it instead.
    bool edit1Visible = true;
    // The character box of Chinese and Japanese entries.
    bool edit2Visible = false;
    // Both boxes start the showing empty.
    bool emptyEdits = false;
    // Records of four lines (font number and characters after the two words).
    bool scriptLines = false;
    std::string caption;  // the window's caption, as the configuration's bytes
    std::string wordFile; // the word file, as the configuration names it
    // Which of the configuration's word lists this is (1-based), for messages.
    int listNumber = 0;

    friend bool operator==(const DictionarySetup &, const DictionarySetup &) = default;
};

// The arrangement of a showing. `menuTag` is the tag of the command that opened
// the window, `dictLang` the word list chosen last in multi-language mode.
//
// The caption and word file are those of word list 1 (English-first) or 2
// (foreign-first), or of word list `dictLang` in multi-language mode. The
// configuration keeps two lists in its pair tables and any other number in its
// file tables; each list is taken from where the configuration put it.
DictionarySetup setUpDictionary(const Edition &edition, const Vx1Basic &config, int menuTag, int dictLang);

// The face of a Chinese entry's characters for font number n: "CHB0" and
// n mod 20 above 20 (21..24 give CHB01..CHB04), otherwise "CH" and n with at
// least two digits (CH01..CH20).
QString dictionaryChineseFont(int n);

// Entry `entry`'s font number. Throws InputError naming the word file and the
// entry's font-number line when it is not a whole number.
int entryFontNumber(const WordLists &lists, int entry, const std::string &wordFile);

// Entry `entry` of a list, or an empty text where the list has no such entry
// (the font lists of a two-line word file).
std::string entryOf(const WordColumn &list, int entry);
