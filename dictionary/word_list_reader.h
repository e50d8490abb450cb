#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_input.h"

// The two directions of a word list: the English words listed with their
// foreign translations, or the foreign words listed with the English ones.
enum class DictionaryDirection { EnglishFirst, ForeignFirst };

// One list of the dictionary window, as the bytes the word file holds. A
// list read from a word file shares the file's text, once, with the other
// lists of the same file: entry i is a line of that text, looked up when
// asked for, so a list of a million entries costs no string per entry. A
// list may also be given its entries (tests, generated data).
class WordColumn {
public:
    WordColumn() = default;
    WordColumn(std::initializer_list<std::string> entries) : owned_(entries) {}

    std::size_t size() const { return source_ ? count_ : owned_.size(); }
    bool empty() const { return size() == 0; }
    // Entry i (i < size()), a view valid while the list is.
    std::string_view view(std::size_t i) const;
    // Entry i as a string of its own.
    std::string operator[](std::size_t i) const { return std::string(view(i)); }
    void clear();

    // Entry i is line `first + i * stride` of `source` (0-based), empty past
    // its last line; `count` entries.
    void assign(const TextInput &source, std::size_t first, std::size_t stride, std::size_t count);

    std::vector<std::string> strings() const;
    friend bool operator==(const WordColumn &a, const WordColumn &b) { return a.strings() == b.strings(); }
    friend bool operator==(const WordColumn &a, const std::vector<std::string> &b) { return a.strings() == b; }

private:
    std::shared_ptr<const TextInput> source_;
    std::size_t first_ = 0;
    std::size_t stride_ = 1;
    std::size_t count_ = 0;
    std::vector<std::string> owned_;
};

// The four parallel lists of the dictionary window. Entry i of SrcList
// belongs with entry i of each of the others; the two font lists are filled
// only when the records carry script lines.
struct WordLists {
    WordColumn SrcList;     // the listed words
    WordColumn HighList;    // their translations
    WordColumn FontNumList; // number of the font that draws an entry's characters
    WordColumn KanjiList;   // the entry's characters, in that font's codes

    int count() const { return static_cast<int>(SrcList.size()); }
    void clear();
};

// Lines per record: the English word and the foreign word, then (with script
// lines) the font number and the characters.
int wordRecordLines(bool scriptLines);
// The line of the word file on which entry `entry` (0-based) begins.
int wordRecordFirstLine(int entry, bool scriptLines);

// Reads the word file's records, from the start of the input's current line
// to its end, into `lists` (one entry per record, in place of what they
// held): line 1 (English) goes to SrcList and line 2 (foreign) to
// HighList English-first, the other way round foreign-first; with
// `scriptLines`, lines 3 and 4 go to FontNumList and KanjiList. The end of
// the file is looked for only between records, so a record cut short by the
// end of the file still gives an entry (its missing lines empty), and a blank
// line after the last record gives one more, empty, entry. A file with no
// line at all gives no entry. The lists share the input's text: reading costs
// no copy of it and no string per entry.
void ReadWordList(TextInput &input, DictionaryDirection direction, bool scriptLines, WordLists &lists);
