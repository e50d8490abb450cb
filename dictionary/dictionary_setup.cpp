/*
 * Decides how one showing of the dictionary window is laid out from the edition, the direction of
 * the menu command and the configured word lists. setUpDictionary starts from Times New Roman at
 * 20 pixels in both the list and the translation box. It then applies the edition's foreign face,
 * the drawn-translation panel, the character box and the list's caption and file. The helpers
 * below turn an entry's font-number line into a Chinese face name, raising InputError with the
 * file line when that line is not a whole number.
 */
#include "dictionary/dictionary_setup.h"

#include "context/edition.h"
#include "core/input_error.h"
#include "context/shared_state.h"
#include "core/whole_number.h"

namespace {

const QString kListFace = QStringLiteral("times new roman");

QString fromFace(std::string_view face)
{
    return QString::fromLatin1(face.data(), static_cast<qsizetype>(face.size()));
}

struct ListText {
    std::string file;
    std::string caption;
};

// Word list k as the configuration stored it.
ListText configuredList(const Vx1Basic &config, int k)
{
    // With exactly two lists the configuration uses its pair tables. An index outside the table
    // gives an empty file name, which the window reports as no word file named.
    if (config.DictListCount == 2) {
        if (k < 1 || k > 2)
            return {};
        return {config.DictPairFirst[k].str(), config.DictPairSecond[k].str()};
    }
    if (k < 1 || k > kMaxDictLists)
        return {};
    return {config.DictFiles[k].str(), config.DictTitles[k].str()};
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

DictionaryDirection directionOfMenuTag(int menuTag)
{
    return menuTag == 11 || menuTag == 13 || menuTag == 15 ? DictionaryDirection::EnglishFirst
                                                           : DictionaryDirection::ForeignFirst;
}

DictionarySetup setUpDictionary(const Edition &edition, const Vx1Basic &config, int menuTag, int dictLang)
{
    DictionarySetup s;
    s.direction = directionOfMenuTag(menuTag);
    const bool englishFirst = s.direction == DictionaryDirection::EnglishFirst;
    s.edit1Font = {kListFace, 20};
    s.srcListFont = {kListFace, 20};
    s.scriptLines = edition.dictionaryHasCharacters();

    // The foreign words are the translations English first and the list
    // foreign first.
    if (const std::string_view face = edition.dictionaryForeignFace(); !face.empty())
        (englishFirst ? s.edit1Font : s.srcListFont) = {fromFace(face), 24};
    // Only English-first lists draw translations, so the panel replaces the translation box only
    // in that direction.
    if (englishFirst && edition.dictionaryDrawsTranslations()) {
        s.panelVisible = true;
        s.edit1Visible = false;
    }
    // The characters have their box unless the panel shows them.
    s.edit2Visible = s.scriptLines && !s.panelVisible;
    // Both boxes are emptied where stale text could belong to another list.
    s.emptyEdits = s.scriptLines || edition.multiLanguage();

    // Multi-language editions open the list the command chose, in either
    // direction.
    s.listNumber = edition.multiLanguage() ? dictLang : englishFirst ? 1 : 2;
    ListText list = configuredList(config, s.listNumber);
    s.caption = std::move(list.caption);
    s.wordFile = std::move(list.file);
    return s;
}

QString dictionaryChineseFont(int n)
{
    // A number that is a multiple of 20 above 20 gives a zero suffix, e.g. 40 gives "CHB00".
    if (n > 20)
        return QStringLiteral("CHB0") + QString::number(n % 20);
    return QStringLiteral("CH") + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

int entryFontNumber(const WordLists &lists, int entry, const std::string &wordFile)
{
    // Surrounding blanks and tabs are dropped first, so " 12\t" reads as 12.
    const WholeNumber number = parseWholeNumber(trimBlanks(entryOf(lists.FontNumList, entry)));
    if (!number.ok)
        throw InputError(wordFile, wordRecordFirstLine(entry, true) + 2, "expected a font number, found " + number.found);
    return number.value;
}

std::string entryOf(const WordColumn &list, int entry)
{
    // Negative or out-of-range entries give an empty string rather than failing.
    if (entry < 0 || static_cast<std::size_t>(entry) >= list.size())
        return {};
    return list[static_cast<std::size_t>(entry)];
}
