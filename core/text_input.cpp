/*
 * Reads a whole text into memory once and records where each line starts. The typed reads are then
 * served over that text, with a line index and a column as the cursor. Both ways of making an
 * input end in split, which sets the shared text and line starts and rewinds the cursor. Every
 * read goes through lineAt, which trims the line end. ReadInt, ReadText and NextLine are the
 * primitives, and each *Line method follows one of them with NextLine. Failures go through fail,
 * which throws an InputError carrying the current 1-based line.
 */
#include "core/text_input.h"

#include "core/data_file.h"

#include "core/whole_number.h"

#include "core/input_error.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

TextInput::TextInput(const std::filesystem::path &path, std::string displayName)
    : name_(std::move(displayName))
{
    // A path that cannot be opened and a file that is too long or unreadable both throw with
    // DataFile's own account of the problem.
    DataFile file(path);
    if (!file.isOpen())
        throw InputError(name_, 0, file.problem());
    std::optional<std::string> text = file.readAll(kMaxFileBytes);
    if (!text)
        throw InputError(name_, 0, file.problem());
    split(std::move(*text));
}

TextInput TextInput::fromText(std::string text, std::string displayName)
{
    TextInput input;
    input.name_ = std::move(displayName);
    input.split(std::move(text));
    return input;
}

void TextInput::split(std::string text)
{
    // Positions are kept in 32 bits: a quarter of the table's size, and far
    // beyond any file of the program.
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw InputError(name_, 0, "expected a file of less than 4 GiB, found one of " + std::to_string(text.size()) +
                                       " bytes");
    const std::size_t size = text.size();
    const char *bytes = text.data();
    // Returns the index of the first CR or LF at or after `from`, or size when the text ends
    // without one.
    auto lineEndFrom = [&](std::size_t from) {
        for (std::size_t i = from; i < size; ++i)
            if (bytes[i] == '\r' || bytes[i] == '\n')
                return i;
        return size;
    };
    // Returns the start of the next line, counting a CR LF pair as one line end. So "a\r\nb" gives
    // starts 0 and 3, while "a\r\rb" gives starts 0, 2 and 3.
    auto nextLine = [&](std::size_t end) {
        return end + (bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n' ? 2 : 1);
    };

    // A UTF-8 byte-order mark, as some editors write at the start of a
    // file, belongs to no line: the first value starts behind it.
    const std::size_t first =
        size >= 3 && bytes[0] == '\xEF' && bytes[1] == '\xBB' && bytes[2] == '\xBF' ? 3 : 0;

    // Counted first, so that the table is made once at its size.
    std::size_t count = 0;
    // A trailing line end starts no further line: "a\n" has one line, and an empty text has none.
    for (std::size_t pos = first; pos < size; ++count) {
        const std::size_t end = lineEndFrom(pos);
        pos = end == size ? size : nextLine(end);
    }
    // A new vector is made on each split, because the stored one is const and may be shared by
    // copies of the input.
    auto starts = std::make_shared<std::vector<std::uint32_t>>();
    starts->reserve(count);
    finalLineEnded_ = false;
    for (std::size_t pos = first; pos < size;) {
        starts->push_back(static_cast<std::uint32_t>(pos));
        const std::size_t end = lineEndFrom(pos);
        // After the loop this holds for the last line only: whether the text ends with a line end.
        finalLineEnded_ = end < size;
        pos = end == size ? size : nextLine(end);
    }
    starts_ = std::move(starts);
    text_ = std::make_shared<const std::string>(std::move(text));
    lineIndex_ = 0;
    column_ = 0;
}

std::string_view TextInput::lineAt(std::size_t i) const
{
    const std::vector<std::uint32_t> &starts = *starts_;
    const std::string &text = *text_;
    const std::size_t start = starts[i];
    std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
    // Drop the line end, when the line has one.
    if (i + 1 < starts.size() || finalLineEnded_) {
        if (end - start >= 2 && text[end - 2] == '\r' && text[end - 1] == '\n')
            end -= 2;
        else
            end -= 1;
    }
    return std::string_view(text).substr(start, end - start);
}

bool TextInput::Eof() const
{
    const std::size_t lines = lineCount();
    if (lineIndex_ >= lines)
        return true;
    // On the last line of a text with no final line end, the input is at its end once the column
    // has passed that line's text.
    return lineIndex_ + 1 == lines && !finalLineEnded_ && column_ >= lineAt(lines - 1).size();
}

void TextInput::fail(const std::string &what) const
{
    const std::size_t lines = lineCount();
    const int lineNo = lines == 0 ? 1 : static_cast<int>(std::min(lineIndex_, lines - 1)) + 1;
    throw InputError(name_, lineNo, what);
}

int TextInput::ReadInt()
{
    // Skip blanks, tabs and line ends.
    for (;;) {
        if (lineIndex_ >= lineCount())
            fail("expected a whole number, found the end of the file");
        const std::string_view l = lineAt(lineIndex_);
        while (column_ < l.size() && (l[column_] == ' ' || l[column_] == '\t'))
            ++column_;
        if (column_ < l.size())
            break;
        // When the read runs off the last line, the cursor is parked on that line so that fail
        // names it rather than the line after it.
        if (lineIndex_ + 1 >= lineCount()) {
            lineIndex_ = lineCount() - 1;
            fail("expected a whole number, found the end of the file");
        }
        ++lineIndex_;
        column_ = 0;
    }
    const std::string_view l = lineAt(lineIndex_);
    const std::size_t start = column_;
    // The token runs up to the next blank, tab or line end. A token like "12a" is therefore handed
    // whole to the parser, which refuses it.
    while (column_ < l.size() && l[column_] != ' ' && l[column_] != '\t')
        ++column_;
    const std::string token(l.substr(start, column_ - start));

    const WholeNumber number = parseWholeNumber(token);
    if (!number.ok)
        fail("expected a whole number, found " + number.found);
    return number.value;
}

std::string TextInput::ReadText(std::size_t n)
{
    if (lineIndex_ >= lineCount())
        return {};
    const std::string_view l = lineAt(lineIndex_);
    if (column_ >= l.size())
        return {};
    // Clamped to the rest of the line, so n = npos reads all of it.
    const std::size_t take = std::min(n, l.size() - column_);
    std::string value(l.substr(column_, take));
    column_ += take;
    return value;
}

void TextInput::NextLine()
{
    // lineIndex_ never passes lineCount(), so calling this past the end leaves the line unchanged.
    if (lineIndex_ < lineCount())
        ++lineIndex_;
    column_ = 0;
}

std::string_view TextInput::ReadLineView()
{
    std::string_view value;
    if (lineIndex_ < lineCount()) {
        const std::string_view l = lineAt(lineIndex_);
        if (column_ < l.size())
            value = l.substr(column_);
    }
    // The view is taken before the cursor moves on, and it points into text_ itself.
    NextLine();
    return value;
}

std::string TextInput::ReadLine()
{
    std::string value = ReadText(std::string::npos);
    NextLine();
    return value;
}

int TextInput::ReadIntLine()
{
    const int value = ReadInt();
    NextLine();
    return value;
}

std::string TextInput::ReadTextLine(std::size_t n)
{
    std::string value = ReadText(n);
    NextLine();
    return value;
}

void TextInput::CheckCount(int value, int max, const std::string &what) const
{
    // Only the upper bound is checked: CheckCount(-1, 10, ...) passes.
    if (value > max)
        fail("expected at most " + std::to_string(max) + " " + what + ", found " + std::to_string(value));
}

int TextInput::ReadCountLine(int max, const std::string &what)
{
    const int value = ReadInt();
    CheckCount(value, max, what);
    NextLine();
    return value;
}
