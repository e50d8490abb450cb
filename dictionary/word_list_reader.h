#pragma once

#include <string>
#include <vector>

class TextInput;

// The two directions of a word list: the English words listed with their
// foreign translations, or the foreign words listed with the English ones.
enum class DictionaryDirection { EnglishFirst, ForeignFirst };

// The four parallel lists of the dictionary window, as the bytes the word file
// holds. Entry i of SrcList belongs with entry i of each of the others; the
// two font lists are filled only when the records carry script lines.
struct WordLists {
    std::vector<std::string> SrcList;     // the listed words
    std::vector<std::string> HighList;    // their translations
    std::vector<std::string> FontNumList; // number of the font that draws an entry's characters
    std::vector<std::string> KanjiList;   // the entry's characters, in that font's codes

    int count() const { return static_cast<int>(SrcList.size()); }
    void clear();
};

// Lines per record: the English word and the foreign word, then (with script
// lines) the font number and the characters.
int wordRecordLines(bool scriptLines);
// The line of the word file on which entry `entry` (0-based) begins.
int wordRecordFirstLine(int entry, bool scriptLines);

// Reads the word file's records to its end and appends one entry per record
// to `lists`: line 1 (English) goes to SrcList and line 2 (foreign) to
// HighList English-first, the other way round foreign-first; with
// `scriptLines`, lines 3 and 4 go to FontNumList and KanjiList. The end of
// the file is looked for only between records, so a record cut short by the
// end of the file still gives an entry (its missing lines empty), and a blank
// line after the last record gives one more, empty, entry. A file with no
// line at all gives no entry.
void ReadWordList(TextInput &input, DictionaryDirection direction, bool scriptLines, WordLists &lists);
