#include "dictionary/word_list_reader.h"

#include "core/text_input.h"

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
    const bool englishFirst = direction == DictionaryDirection::EnglishFirst;
    while (!input.Eof()) {
        // Every line is taken whole; past the end a line reads as empty.
        std::string english = input.ReadLine();
        std::string foreign = input.ReadLine();
        lists.SrcList.push_back(englishFirst ? std::move(english) : std::move(foreign));
        lists.HighList.push_back(englishFirst ? std::move(foreign) : std::move(english));
        if (scriptLines) {
            lists.FontNumList.push_back(input.ReadLine());
            lists.KanjiList.push_back(input.ReadLine());
        }
    }
}
