/*
 * Holds each dictionary list either as owned strings or as every stride-th line of a word file's
 * text. Each column keeps a shared pointer to its own copy of the input. Entries are looked up on
 * demand, and lines past the file's end read as empty. ReadWordList points the four columns at the
 * same file with different offsets.
 */
#include "dictionary/word_list_reader.h"

#include "core/text_input.h"

std::string_view WordColumn::view(std::size_t i) const
{
    // In owned mode an index past the end also reads as empty.
    if (!source_)
        return i < owned_.size() ? std::string_view(owned_[i]) : std::string_view();
    const std::size_t line = first_ + i * stride_;
    // Past count or past the text's last line the view is empty, which is how a record cut short
    // gets its missing fields.
    return i < count_ && line < source_->lineCount() ? source_->lineText(line) : std::string_view();
}

void WordColumn::clear()
{
    source_.reset();
    count_ = 0;
    owned_.clear();
}

void WordColumn::assign(const TextInput &source, std::size_t first, std::size_t stride, std::size_t count)
{
    owned_.clear();
    // Any owned entries are dropped; the copy keeps the lines valid after the caller's input goes
    // away.
    source_ = std::make_shared<const TextInput>(source);
    first_ = first;
    stride_ = stride;
    count_ = count;
}

std::vector<std::string> WordColumn::strings() const
{
    std::vector<std::string> out;
    out.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        out.emplace_back(view(i));
    return out;
}

void WordLists::clear()
{
    SrcList.clear();
    HighList.clear();
    FontNumList.clear();
    KanjiList.clear();
}

int wordRecordLines(bool scriptLines)
{
    return scriptLines ? 4 : 2;
}

int wordRecordFirstLine(int entry, bool scriptLines)
{
    return entry * wordRecordLines(scriptLines) + 1;
}

void ReadWordList(TextInput &input, DictionaryDirection direction, bool scriptLines, WordLists &lists)
{
    lists.clear();
    // A record begins on each stride-th line from here; the end of the file
    // is looked for only between records, so a record cut short still
    // counts. Every line is taken whole; past the end a line reads as empty.
    const std::size_t stride = static_cast<std::size_t>(wordRecordLines(scriptLines));
    // input.line() is 1-based, so this is the 0-based index of the current line.
    const std::size_t first = static_cast<std::size_t>(input.line() - 1);
    const std::size_t lines = input.lineCount();
    const std::size_t records = first < lines ? (lines - first + stride - 1) / stride : 0;
    const bool englishFirst = direction == DictionaryDirection::EnglishFirst;
    // Foreign-first swaps the first two offsets.
    lists.SrcList.assign(input, first + (englishFirst ? 0 : 1), stride, records);
    lists.HighList.assign(input, first + (englishFirst ? 1 : 0), stride, records);
    if (scriptLines) {
        lists.FontNumList.assign(input, first + 2, stride, records);
        lists.KanjiList.assign(input, first + 3, stride, records);
    }
    // Leaves the input at its end, as if every line had been read.
    while (!input.Eof())
        input.NextLine();
}
