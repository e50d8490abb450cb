// A dictionary word list as the dictionary window reads it: the first byte
// chooses the direction and whether records carry script lines, the rest is
// the file.

#include "core/input_error.h"
#include "core/text_input.h"
#include "dictionary/word_list_reader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool scriptLines = (data[0] & 1) != 0;
    const auto direction = (data[0] & 2) != 0 ? DictionaryDirection::ForeignFirst : DictionaryDirection::EnglishFirst;
    WordLists lists;
    try {
        TextInput input = TextInput::fromText(std::string(fuzz::asText(data + 1, size - 1)), "fr.txt");
        ReadWordList(input, direction, scriptLines, lists);
    } catch (const InputError &) {
        // What was read before the error stays in effect.
    }
    // The four lists stay parallel: entry i of each belongs together.
    const std::size_t entries = lists.SrcList.size();
    FUZZ_CHECK(lists.HighList.size() == entries, "translations out of step with the words");
    FUZZ_CHECK(lists.FontNumList.size() == (scriptLines ? entries : 0), "font numbers out of step");
    FUZZ_CHECK(lists.KanjiList.size() == (scriptLines ? entries : 0), "characters out of step");
    // No entry without a line of the file behind it (lines end at CR LF, CR
    // or LF, as the program reads them).
    std::size_t lines = 1;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        if (data[i] == '\r' || data[i] == '\n')
            ++lines;
    }
    FUZZ_CHECK(entries <= lines, "more entries than lines");
    return 0;
}
