#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

// Strict line-oriented reading of the program's text files. Lines end with
// CR LF, a bare LF or a bare CR; a line end never becomes part of a value.
// Every failure is an InputError naming the file and the line.
//
// The text is held once, whatever the number of its lines: copies of an
// input share it and each keeps its own position.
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
    // Whether the position is on a line of the file (false past its last).
    bool hasLine() const { return lineStart_ < text_->size(); }
    // 1-based number of the line the position is on.
    int line() const { return static_cast<int>(lineIndex_) + 1; }
    const std::string &name() const { return name_; }

    [[noreturn]] void fail(const std::string &what) const;

private:
    TextInput() = default;
    void setText(std::string text);
    // Where the line after the current one starts (the text's size when
    // there is none).
    std::size_t nextLineStart() const;
    void findLineEnd();
    std::size_t position() const { return lineStart_ + column_; }

    std::string name_;
    std::shared_ptr<const std::string> text_;
    std::size_t lineStart_ = 0; // where the current line starts
    std::size_t lineEnd_ = 0;   // where its text ends: at its line end, or at the text's end
    std::size_t column_ = 0;    // the position within the line
    std::size_t lineIndex_ = 0; // 0-based number of the current line
};
