#include "app/text_input.h"

#include "app/whole_number.h"

#include "app/input_error.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

TextInput::TextInput(const std::filesystem::path &path, std::string displayName)
    : name_(std::move(displayName))
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw InputError(name_, 0, "cannot read the file: it is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int err = errno;
        throw InputError(name_, 0, std::string("cannot open the file: ") + std::strerror(err ? err : ENOENT));
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw InputError(name_, 0, "cannot read the file");
    split(text);
}

TextInput TextInput::fromText(std::string text, std::string displayName)
{
    TextInput input;
    input.name_ = std::move(displayName);
    input.split(text);
    return input;
}

void TextInput::split(const std::string &text)
{
    lines_.clear();
    std::string current;
    bool pendingLine = false;
    finalLineEnded_ = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines_.push_back(std::move(current));
            current.clear();
            pendingLine = false;
            finalLineEnded_ = true;
        } else {
            current.push_back(c);
            pendingLine = true;
            finalLineEnded_ = false;
        }
    }
    if (pendingLine)
        lines_.push_back(std::move(current));
}

bool TextInput::Eof() const
{
    if (lineIndex_ >= lines_.size())
        return true;
    return lineIndex_ + 1 == lines_.size() && !finalLineEnded_ && column_ >= lines_.back().size();
}

void TextInput::fail(const std::string &what) const
{
    const int lineNo = lines_.empty() ? 1 : static_cast<int>(std::min(lineIndex_, lines_.size() - 1)) + 1;
    throw InputError(name_, lineNo, what);
}

int TextInput::ReadInt()
{
    // Skip blanks, tabs and line ends.
    for (;;) {
        if (lineIndex_ >= lines_.size())
            fail("expected a whole number, found the end of the file");
        const std::string &l = lines_[lineIndex_];
        while (column_ < l.size() && (l[column_] == ' ' || l[column_] == '\t'))
            ++column_;
        if (column_ < l.size())
            break;
        if (lineIndex_ + 1 >= lines_.size()) {
            lineIndex_ = lines_.size() - 1;
            fail("expected a whole number, found the end of the file");
        }
        ++lineIndex_;
        column_ = 0;
    }
    const std::string &l = lines_[lineIndex_];
    const std::size_t start = column_;
    while (column_ < l.size() && l[column_] != ' ' && l[column_] != '\t')
        ++column_;
    const std::string token = l.substr(start, column_ - start);

    const WholeNumber number = parseWholeNumber(token);
    if (!number.ok)
        fail("expected a whole number, found " + number.found);
    return number.value;
}

std::string TextInput::ReadText(std::size_t n)
{
    if (lineIndex_ >= lines_.size())
        return {};
    const std::string &l = lines_[lineIndex_];
    if (column_ >= l.size())
        return {};
    const std::size_t take = std::min(n, l.size() - column_);
    std::string value = l.substr(column_, take);
    column_ += take;
    return value;
}

void TextInput::NextLine()
{
    if (lineIndex_ < lines_.size())
        ++lineIndex_;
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
