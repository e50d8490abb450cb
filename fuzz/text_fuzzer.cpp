// The text primitives every reader stands on: the line-oriented input (read
// from memory and from a file, which must agree), whole numbers, the
// splitting of translation-table lines, and bounded texts.
//
// Input: one byte n, then n bytes of operations on the input, then the text.

#include "core/bounded_text.h"
#include "core/input_error.h"
#include "core/text_input.h"
#include "core/whole_number.h"
#include "fuzz/fuzz_support.h"
#include "mainwindow/trans_reader.h"

#include <climits>
#include <string>
#include <vector>

namespace {

// The lines of a text as the data files mean them, behind a UTF-8
// byte-order mark that starts it: ended by CR LF, LF or CR;
// a last line without its end is a line all the same.
std::vector<std::string> referenceLines(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::string> lines;
    std::string current;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.push_back(current);
            current.clear();
            open = false;
        } else {
            current += text[i];
            open = true;
        }
    }
    if (open)
        lines.push_back(current);
    return lines;
}

// A whole number as the data write it: an optional sign, then decimal digits
// and nothing else, within the range of int.
bool referenceNumber(std::string_view token, int &value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        negative = token[i++] == '-';
    if (i == token.size())
        return false;
    long long v = 0;
    for (; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9')
            return false;
        v = v * 10 + (token[i] - '0');
        if (v > 1LL + INT_MAX)
            return false;
    }
    v = negative ? -v : v;
    if (v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

void checkNumber(std::string_view token)
{
    const WholeNumber number = parseWholeNumber(token);
    int expected = 0;
    const bool ok = referenceNumber(token, expected);
    FUZZ_CHECK(number.ok == ok, "a whole number taken or refused against the rule");
    FUZZ_CHECK(!ok || number.value == expected, "a whole number of the wrong value");
    FUZZ_CHECK(ok || !number.found.empty(), "a refused number without what was found");
}

void checkSplit(std::string_view separator, std::string_view text)
{
    if (separator.empty())
        return;
    const std::string before = SplitBefore(separator, text);
    const std::string after = SplitAfter(separator, text);
    if (text.find(separator) == std::string_view::npos) {
        FUZZ_CHECK(before == text && after.empty(), "a split without its separator");
    } else {
        FUZZ_CHECK(before + std::string(separator) + after == text, "a split that loses text");
        FUZZ_CHECK(before.find(separator) == std::string::npos, "a split after a later separator");
    }
}

// One operation on an input; what it gives, as a text to compare.
std::string apply(TextInput &in, std::uint8_t op, std::uint8_t arg)
{
    const int lineBefore = in.line();
    std::string result;
    try {
        switch (op % 8) {
        case 0:
            result = std::to_string(in.ReadInt());
            break;
        case 1:
            result = in.ReadText(arg % 40);
            FUZZ_CHECK(result.size() <= arg % 40u, "a text longer than asked for");
            break;
        case 2:
            in.NextLine();
            break;
        case 3:
            result = in.ReadLine();
            break;
        case 4:
            result = std::to_string(in.ReadIntLine());
            break;
        case 5:
            result = in.ReadTextLine(arg % 40);
            FUZZ_CHECK(result.size() <= arg % 40u, "a text longer than asked for");
            break;
        case 6: {
            const int value = in.ReadCountLine(arg % 50, "things");
            FUZZ_CHECK(value <= arg % 50, "a count beyond its table");
            result = std::to_string(value);
            break;
        }
        default:
            result = std::string(in.Eof() ? "eof " : "") + (in.hasLine() ? "line " : "") + std::to_string(in.line());
            FUZZ_CHECK(in.hasLine() || in.Eof(), "past the last line but not at the end");
            break;
        }
    } catch (const InputError &e) {
        FUZZ_CHECK(e.line() >= 1, "an error that names no line");
        result = std::string("error ") + e.what();
    }
    FUZZ_CHECK(result.find_first_of("\r\n") == std::string::npos, "a line end inside a value");
    FUZZ_CHECK(in.line() >= lineBefore, "the position went back");
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Choices choices(data, size);
    const std::string_view ops = choices.text(choices.byte() % 32);
    const std::string text(choices.rest());

    checkNumber(std::string_view(text).substr(0, 24));
    checkNumber(std::string_view(text).substr(0, text.find_first_of(" \t\r\n")));
    checkSplit("\",\"", text);
    checkSplit("\"", text);
    checkSplit(ops.substr(0, 2), text);
    const BoundedText<12> bounded(text);
    FUZZ_CHECK(bounded.size() == std::min<std::size_t>(12, text.size()) && text.rfind(bounded.str(), 0) == 0,
               "a bounded text that is not the text's start");

    // Line by line, as the reference splits them.
    const std::vector<std::string> lines = referenceLines(text);
    TextInput whole = TextInput::fromText(text, "f");
    for (const std::string &line : lines) {
        FUZZ_CHECK(!whole.Eof(), "the end before the last line");
        FUZZ_CHECK(whole.ReadLine() == line, "a line read otherwise than it stands");
    }
    FUZZ_CHECK(whole.Eof() && !whole.hasLine(), "no end after the last line");
    FUZZ_CHECK(whole.ReadLine().empty() && whole.Eof(), "something past the end");

    // The operations, from memory and from a file: the same results.
    TextInput memory = TextInput::fromText(text, "f");
    TextInput fromFile(fuzz::writeScratchFile("SceneTi", text), "f");
    std::vector<std::string> results;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const std::uint8_t op = static_cast<std::uint8_t>(ops[i]);
        const std::string a = apply(memory, op, op >> 3);
        FUZZ_CHECK(apply(fromFile, op, op >> 3) == a, "a file read otherwise than the same text in memory");
        results.push_back(a);
    }
    // A copy taken half-way goes on as the original, and on its own.
    TextInput original = TextInput::fromText(text, "f");
    const std::size_t half = ops.size() / 2;
    for (std::size_t i = 0; i < half; ++i)
        apply(original, static_cast<std::uint8_t>(ops[i]), static_cast<std::uint8_t>(ops[i]) >> 3);
    TextInput copy = original;
    for (std::size_t i = half; i < ops.size(); ++i) {
        const std::uint8_t op = static_cast<std::uint8_t>(ops[i]);
        FUZZ_CHECK(apply(copy, op, op >> 3) == results[i], "a copy read otherwise than its original");
    }
    for (std::size_t i = half; i < ops.size(); ++i) {
        const std::uint8_t op = static_cast<std::uint8_t>(ops[i]);
        FUZZ_CHECK(apply(original, op, op >> 3) == results[i], "an original moved by its copy");
    }
    return 0;
}
