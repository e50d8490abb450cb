#include "context/edition.h"

namespace {

// Whether `key` begins with `prefix` (capital letters), in whatever case and
// whatever the locale.
bool beginsWith(std::string_view key, std::string_view prefix)
{
    if (key.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = key[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != prefix[i])
            return false;
    }
    return true;
}

} // namespace

Edition Edition::of(std::string_view langKey, std::string_view secondLang)
{
    Edition e;
    e.multi_ = langKey == "ENGLISH";
    e.learnsEnglish_ = langKey == "ENG" || langKey == "ENGLISH";
    // The disc's directory of the English units is "English".
    e.englishUnits_ = langKey == "ENG" || langKey == "English";
    e.secondRussian_ = secondLang == "Russian";
    e.secondChiJap_ = secondLang == "ChiJap";
    e.scriptBlock_ = langKey == "CHINESE" || langKey == "JAPAN" || langKey == "JAPANESE";
    e.asksForeign_ = langKey == "KOREAN" || langKey == "CHINESE";

    // The quiz: the question in the pinyin font for Chinese, drawn for Korean;
    // the answers in the pinyin font for the two-language edition, else in
    // the Cyrillic font for Russian.
    if (langKey == "CHINESE") {
        e.quizQuestionFace_ = "VidUred";
        e.quizQuestionScript_ = Script::Chinese;
    }
    if (e.secondChiJap_) {
        e.quizAnswerFace_ = "VidUred";
        e.quizAnswerHeight_ = 32;
        e.quizAnswerScript_ = Script::Chinese;
    }
    e.quizDraws_ = langKey == "KOREAN";
    if (e.quizDraws_)
        e.quizQuestionScript_ = Script::Korean;
    if (!e.quizDraws_ && (langKey == "RUSSIAN" || e.secondRussian_)) {
        e.quizAnswerFace_ = "riraduri";
        e.quizAnswerHeight_ = 24;
        e.quizAnswerScript_ = Script::Russian;
    }

    // The dictionary goes by the key alone: a second language changes none of
    // its arrangement.
    e.dictCharacters_ = langKey == "CHINESE" || langKey == "JAPANESE";
    e.dictDraws_ = langKey == "KOREAN" || langKey == "JAPANESE";
    if (langKey == "CHINESE")
        e.dictForeignFace_ = "VidUred";
    else if (langKey == "RUSSIAN")
        e.dictForeignFace_ = "riraduri";
    if (langKey == "CHINESE")
        e.dictEntryScript_ = Script::Chinese;
    else if (langKey == "JAPAN" || langKey == "JAPANESE")
        e.dictEntryScript_ = Script::Japanese;
    else if (langKey == "KOREAN")
        e.dictEntryScript_ = Script::Korean;

    if (langKey == "CHINESE")
        e.script_ = Script::Chinese;
    else if (langKey == "JAPAN" || langKey == "JAPANESE")
        e.script_ = Script::Japanese;
    else if (langKey == "RUSSIAN" || e.secondRussian_)
        e.script_ = Script::Russian;
    else if (langKey == "KOREAN")
        e.script_ = Script::Korean;

    // The languages of the plain editions, by the start of their key.
    static constexpr struct {
        std::string_view prefix, name;
    } kLanguages[] = {{"SPAN", "Spanish"},    {"GER", "German"}, {"FREN", "French"}, {"ITAL", "Italian"},
                      {"PORT", "Portuguese"}, {"DUT", "Dutch"},  {"ENG", "English"}};
    for (const auto &language : kLanguages)
        if (beginsWith(langKey, language.prefix)) {
            e.keyLanguage_ = language.name;
            break;
        }

    if (langKey == "RUSSIAN" || e.secondRussian_)
        e.fonts_ = FontSet::Russian;
    else if (langKey == "KOREAN")
        e.fonts_ = FontSet::Korean;
    else if (langKey == "JAPANESE")
        e.fonts_ = FontSet::Japanese;
    else if (langKey == "CHINESE")
        e.fonts_ = FontSet::Chinese;
    else if (langKey == "JAPAN")
        e.fonts_ = FontSet::JapaneseThreeFiles;
    else if (e.secondChiJap_)
        e.fonts_ = FontSet::ChineseAndJapanese;
    return e;
}

Script Edition::sceneScript(int transLang) const
{
    // The two-language edition shows its first translation in Chinese and its
    // second in Japanese; a key of its own comes first.
    if (script_ == Script::Chinese || (secondChiJap_ && transLang == 1))
        return Script::Chinese;
    if (script_ == Script::Japanese || (secondChiJap_ && transLang == 2))
        return Script::Japanese;
    return script_;
}

int Edition::startingTransLang() const
{
    if (secondChiJap_ || secondRussian_)
        return 1;
    return multi_ ? 3 : 0;
}

bool Edition::drawsWholePicture(std::string_view unitDir) const
{
    return englishUnits_ && unitDir == "UNIT06";
}

std::string_view Edition::foreignLanguageName(int transLang) const
{
    switch (sceneScript(transLang)) {
    case Script::Russian:
        return "Russian";
    case Script::Korean:
        return "Korean";
    case Script::Japanese:
        return "Japanese";
    case Script::Chinese:
        return "Chinese";
    case Script::Plain:
        break;
    }
    // The English editions' translations are in the languages of the
    // translation table's columns, which nothing names.
    if (learnsEnglish_)
        return "Translated";
    return keyLanguage_;
}
