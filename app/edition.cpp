#include "app/edition.h"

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
