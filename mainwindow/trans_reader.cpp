/*
 * Reads a translation table: a count line, that many header lines, then data lines of five quoted
 * fields joined by ",". Two passes read separate copies of the input. The first records in
 * sectionStart the column where each run of lines sharing a key begins. The second stores each
 * line's fields as grid cells viewing the file's text. SplitBefore and SplitAfter return owned
 * copies of the same splits.
 */
#include "mainwindow/trans_reader.h"

#include "core/input_error.h"
#include "core/text_input.h"
#include "core/word_grid.h"

namespace {

constexpr int kMaxHeaderLines = 30;
constexpr std::string_view kSeparator = "\",\"";
constexpr std::string_view kQuote = "\"";
// Only the first 40 characters of the first field decide the group, so keys that differ later stay
// in one group.
constexpr std::size_t kKeyWidth = 40;

// Without the separator, before gives the whole text and after gives nothing, so missing fields
// come out empty.
std::string_view before(std::string_view separator, std::string_view text)
{
    const std::size_t pos = text.find(separator);
    return pos == std::string_view::npos ? text : text.substr(0, pos);
}

std::string_view after(std::string_view separator, std::string_view text)
{
    const std::size_t pos = text.find(separator);
    return pos == std::string_view::npos ? std::string_view() : text.substr(pos + separator.size());
}

std::string_view groupKey(std::string_view line)
{
    return before(kSeparator, line).substr(0, kKeyWidth);
}

// A fresh reading of the file, past the count line and the header lines.
TextInput openPastHeader(const TextInput &file, int &headerLines)
{
    // Each pass reads its own copy of file, so both passes see the same lines.
    TextInput in = file;
    headerLines = in.ReadCountLine(kMaxHeaderLines, "header lines");
    for (int i = 0; i < headerLines; ++i)
        in.ReadTextLine(24);
    return in;
}

} // namespace

std::string SplitBefore(std::string_view separator, std::string_view text)
{
    return std::string(before(separator, text));
}

std::string SplitAfter(std::string_view separator, std::string_view text)
{
    return std::string(after(separator, text));
}

void ReadTrans(const TextInput &file, WordGrid &grid, std::array<int, kMaxSections + 1> &sectionStart)
{
    int headerLines = 0;

    // First pass: where each group (topic) begins. The end of the file is
    // tested before the comparison, so the last line never starts a group.
    int lastCol = 0;
    {
        TextInput in = openPastHeader(file, headerLines);
        // Example: with 2 header lines the first data line is column 5; a negative count counts as
        // 0.
        int col = std::max(headerLines, 0) + 3;
        sectionStart[1] = col;
        int g = 2;
        int keyLine = in.line();
        std::string_view key = groupKey(in.ReadLineView());
        std::string_view previous = key;
        while (!in.Eof()) {
            if (key != previous) {
                // g starts at 2, so at most kMaxSections - 1 groups fit; the error names the line
                // whose key would start one more.
                if (g >= kMaxSections)
                    throw InputError(in.name(), keyLine,
                                     "expected at most " + std::to_string(kMaxSections - 1) +
                                         " groups of words, found more (a new group starts here)");
                sectionStart[g] = col;
                ++g;
                previous = key;
            }
            ++col;
            keyLine = in.line();
            key = groupKey(in.ReadLineView());
        }
        // The entry after the last group holds the last line's column, which the second pass reads
        // up to inclusively.
        sectionStart[g] = col;
        lastCol = col;
    }

    // Second pass: the five fields of every data line. The cells are views
    // into the file's text, which the table keeps.
    TextInput in = openPastHeader(file, headerLines);
    const int firstCol = std::max(headerLines, 0) + 3;
    grid.keepText(in.text());
    grid.reserveColumns(lastCol);
    for (int col = firstCol; col <= lastCol; ++col) {
        const std::string_view line = in.ReadLineView();
        const std::string_view rest1 = after(kSeparator, line);
        const std::string_view rest2 = after(kSeparator, rest1);
        const std::string_view rest3 = after(kSeparator, rest2);
        const std::string_view rest4 = after(kSeparator, rest3);
        // Field 1 drops its opening quote and field 5 its closing one: "a","b","c","d","e" gives
        // cells a to e.
        grid.setCellView(col, 1, after(kQuote, before(kSeparator, line)));
        grid.setCellView(col, 2, before(kSeparator, rest1));
        grid.setCellView(col, 3, before(kSeparator, rest2));
        grid.setCellView(col, 4, before(kSeparator, rest3));
        grid.setCellView(col, 5, before(kQuote, before(kSeparator, rest4)));
    }
}
