#include "mainwindow/trans_reader.h"

#include "app/input_error.h"
#include "app/text_input.h"
#include "mainwindow/word_grid.h"

namespace {

constexpr int kMaxHeaderLines = 30;
constexpr std::string_view kSeparator = "\",\"";
constexpr std::string_view kQuote = "\"";
constexpr std::size_t kKeyWidth = 40;

std::string groupKey(const std::string &line)
{
    return SplitBefore(kSeparator, line).substr(0, kKeyWidth);
}

// A fresh reading of the file, past the count line and the header lines.
TextInput openPastHeader(const TextInput &file, int &headerLines)
{
    TextInput in = file;
    headerLines = in.ReadCountLine(kMaxHeaderLines, "header lines");
    for (int i = 0; i < headerLines; ++i)
        in.ReadTextLine(24);
    return in;
}

} // namespace

std::string SplitBefore(std::string_view separator, std::string_view text)
{
    const std::size_t pos = text.find(separator);
    return std::string(pos == std::string_view::npos ? text : text.substr(0, pos));
}

std::string SplitAfter(std::string_view separator, std::string_view text)
{
    const std::size_t pos = text.find(separator);
    return pos == std::string_view::npos ? std::string() : std::string(text.substr(pos + separator.size()));
}

void ReadTrans(const TextInput &file, WordGrid &grid, std::array<int, kMaxSections + 1> &sectionStart)
{
    int headerLines = 0;

    // First pass: where each group (topic) begins. The end of the file is
    // tested before the comparison, so the last line never starts a group.
    int lastCol = 0;
    {
        TextInput in = openPastHeader(file, headerLines);
        int col = std::max(headerLines, 0) + 3;
        sectionStart[1] = col;
        int g = 2;
        int keyLine = in.line();
        std::string key = groupKey(in.ReadLine());
        std::string previous = key;
        while (!in.Eof()) {
            if (key != previous) {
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
            key = groupKey(in.ReadLine());
        }
        sectionStart[g] = col;
        lastCol = col;
    }

    // Second pass: the five fields of every data line.
    TextInput in = openPastHeader(file, headerLines);
    for (int col = std::max(headerLines, 0) + 3; col <= lastCol; ++col) {
        const std::string line = in.ReadLine();
        const std::string rest1 = SplitAfter(kSeparator, line);
        const std::string rest2 = SplitAfter(kSeparator, rest1);
        const std::string rest3 = SplitAfter(kSeparator, rest2);
        const std::string rest4 = SplitAfter(kSeparator, rest3);
        grid.setCell(col, 1, SplitAfter(kQuote, SplitBefore(kSeparator, line)));
        grid.setCell(col, 2, SplitBefore(kSeparator, rest1));
        grid.setCell(col, 3, SplitBefore(kSeparator, rest2));
        grid.setCell(col, 4, SplitBefore(kSeparator, rest3));
        grid.setCell(col, 5, SplitBefore(kQuote, SplitBefore(kSeparator, rest4)));
    }
}
