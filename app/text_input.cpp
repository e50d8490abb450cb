/*
 * Holds a whole text and walks it one line at a time. The current line is the span from lineStart_
 * to lineEnd_, and column_ is the read position within it. The read methods consume from that
 * span, and NextLine moves lineStart_ to the following line and finds its end. Every error goes
 * through fail, which throws an InputError with the file's display name and a 1-based line number.
 */
#include "app/text_input.h"

#include "app/data_file.h"
#include "app/input_error.h"
#include "app/whole_number.h"

#include <algorithm>

TextInput::TextInput(const std::filesystem::path &path, std::string displayName)
    : name_(std::move(displayName))
{
    DataFile file(path);
    if (!file.isOpen())
        throw InputError(name_, 0, file.problem());
    std::optional<std::string> text = file.readAll(kMaxFileBytes);
    if (!text)
        throw InputError(name_, 0, file.problem());
    setText(std::move(*text));
}

TextInput TextInput::fromText(std::string text, std::string displayName)
{
    TextInput input;
    input.name_ = std::move(displayName);
    input.setText(std::move(text));
    return input;
}

void TextInput::setText(std::string text)
{
    // setText starts at the first line and finds its end, so the first read needs no NextLine.
    text_ = std::make_shared<const std::string>(std::move(text));
    lineStart_ = 0;
    column_ = 0;
    lineIndex_ = 0;
    findLineEnd();
}

void TextInput::findLineEnd()
{
    // For "ab\r\ncd", the first line starts at 0, its end is found at 2, and nextLineStart skips
    // both CR and LF to 4.
    const std::size_t end = text_->find_first_of("\r\n", lineStart_);
    lineEnd_ = end == std::string::npos ? text_->size() : end;
}

std::size_t TextInput::nextLineStart() const
{
    const std::string &t = *text_;
    if (lineEnd_ >= t.size())
        return t.size();
    // CR LF counts as one line end; a bare CR or a bare LF is skipped as one character.
    if (t[lineEnd_] == '\r' && lineEnd_ + 1 < t.size() && t[lineEnd_ + 1] == '\n')
        return lineEnd_ + 2;
    return lineEnd_ + 1;
}

bool TextInput::Eof() const
{
    if (!hasLine())
        return true;
    // The last line has no line end, and the position is at its end.
    return lineEnd_ == text_->size() && position() >= lineEnd_;
}

void TextInput::fail(const std::string &what) const
{
    // Past the last line, the last line is named.
    const std::size_t lineNo = hasLine() ? lineIndex_ + 1 : std::max<std::size_t>(lineIndex_, 1);
    throw InputError(name_, static_cast<int>(lineNo), what);
}

int TextInput::ReadInt()
{
    const std::string &t = *text_;
    // Skip blanks, tabs and line ends.
    for (;;) {
        if (!hasLine())
            fail("expected a whole number, found the end of the file");
        while (position() < lineEnd_ && (t[position()] == ' ' || t[position()] == '\t'))
            ++column_;
        if (position() < lineEnd_)
            break;
        // When no line follows, ReadInt fails here instead of moving past the text's end.
        if (nextLineStart() >= t.size())
            fail("expected a whole number, found the end of the file");
        NextLine();
    }
    const std::size_t start = position();
    // The run goes up to a blank, a tab or the line's end and is passed to parseWholeNumber whole,
    // so "12x" is not split into a number and a rest.
    while (position() < lineEnd_ && t[position()] != ' ' && t[position()] != '\t')
        ++column_;
    const WholeNumber number = parseWholeNumber(std::string_view(t).substr(start, position() - start));
    if (!number.ok)
        fail("expected a whole number, found " + number.found);
    return number.value;
}

std::string TextInput::ReadText(std::size_t n)
{
    // Reading at or past the line's end gives an empty string, not an error.
    if (!hasLine() || position() >= lineEnd_)
        return {};
    // With n = 5 and three characters left on the line, three are taken.
    const std::size_t take = std::min(n, lineEnd_ - position());
    std::string value = text_->substr(position(), take);
    column_ += take;
    return value;
}

void TextInput::NextLine()
{
    // Past the last line only the column is reset, so calling NextLine again there changes
    // nothing.
    if (hasLine()) {
        lineStart_ = nextLineStart();
        ++lineIndex_;
        findLineEnd();
    }
    column_ = 0;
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
    // Only the upper bound is checked; a negative count passes.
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
