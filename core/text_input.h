#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Strict line-oriented reading of the program's text files. Lines end with
// CR LF, a bare LF or a bare CR; a line end never becomes part of a value.
// A UTF-8 byte-order mark at the start of the text is skipped.
// Every failure is an InputError naming the file and the line.
//
// The text is held once, with the start of each line; copies of an input
// share it and each keeps its own position, so reading a file twice costs
// no second copy of it.
class TextInput {
public:
    // The largest text file read: far beyond any installation's (the largest
    // translation table is some hundred kilobytes).
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

    // Opens and reads the whole file. `displayName` is how errors name it.
    // Only a regular file of at most kMaxFileBytes is read: anything else
    // (a directory, a named pipe, a device) is refused before it is read.
    TextInput(const std::filesystem::path &path, std::string displayName);
    // Reads from a text already in memory (tests, generated data).
    static TextInput fromText(std::string text, std::string displayName);

    // Skips blanks, tabs and line ends, then reads a run of non-blank
    // characters as a decimal integer. The position stays behind the number.
    int ReadInt();
    // Up to n characters from the position to the end of the line; leading
    // blanks stay. The position stays on the line.
    std::string ReadText(std::size_t n);
    // Drops the rest of the line and goes to the start of the next one.
    void NextLine();
    // The rest of the current line as a whole, then the next line.
    std::string ReadLine();
    // ReadLine without a copy: a view into text(), valid as long as that is.
    std::string_view ReadLineView();
    // Integer line: ReadInt then NextLine.
    int ReadIntLine();
    // Text line of n: ReadText(n) then NextLine.
    std::string ReadTextLine(std::size_t n);
    // Count line that must lie within 0..max: a larger value is an error that
    // names what the table can hold. Values below 0 are kept (they mean none).
    int ReadCountLine(int max, const std::string &what);
    // Checks a count already read against its table's size.
    void CheckCount(int value, int max, const std::string &what) const;

    bool Eof() const;
    // 1-based number of the line the position is on.
    int line() const { return lineIndex_ + 1; }
    // Whether the position is on a line of the file (false past its last).
    bool hasLine() const { return lineIndex_ < lineCount(); }
    const std::string &name() const { return name_; }
    std::size_t lineCount() const { return starts_ ? starts_->size() : 0; }
    // Line i (0-based, i < lineCount()) without its line end: a view into
    // text().
    std::string_view lineText(std::size_t i) const { return lineAt(i); }
    // The whole text as read, line ends included; what ReadLineView's views
    // point into.
    const std::shared_ptr<const std::string> &text() const { return text_; }

    [[noreturn]] void fail(const std::string &what) const;

private:
    TextInput() = default;
    void split(std::string text);
    // Line i (0-based) without its line end.
    std::string_view lineAt(std::size_t i) const;

    std::string name_;
    std::shared_ptr<const std::string> text_;
    // Where each line starts in the text.
    std::shared_ptr<const std::vector<std::uint32_t>> starts_;
    std::size_t lineIndex_ = 0;
    std::size_t column_ = 0;
    bool finalLineEnded_ = false;
};
