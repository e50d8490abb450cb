#pragma once

#include <string_view>

// The writing system a word is shown in.
enum class Script {
    Plain,    // Latin letters in the standard faces
    Russian,  // the Cyrillic font's codes
    Chinese,  // pinyin and character fonts
    Japanese, // kana and character glyph codes
    Korean,   // Johab syllables composed from the positional fonts
};

// Which script fonts the main window registers at start.
enum class FontSet {
    None,
    Russian,            // one Cyrillic font
    Korean,             // the positional Hangul fonts
    Japanese,           // one character font per topic
    JapaneseThreeFiles, // three fonts beside the program, whatever the file lists
    Chinese,            // the pinyin font and the character fonts
    ChineseAndJapanese, // both sets, for the two-language edition
};

// What the installation's language keys decide, worked out once after the
// configuration has been read. Keys are compared exactly: "ENG", "English"
// and "ENGLISH" are three different keys, "JAPAN" and "JAPANESE" both mean
// Japanese.
class Edition {
public:
    Edition() = default;
    static Edition of(std::string_view langKey, std::string_view secondLang);

    // Menus and captions in several interface languages ("ENGLISH").
    bool multiLanguage() const { return multi_; }
    // An English-learning edition: the scenes' words come from the
    // translation table, not from the coordinates files.
    bool learnsEnglish() const { return learnsEnglish_; }
    // The translation table is read at start.
    bool readsTranslationTable() const { return learnsEnglish_ && !secondRussian_; }
    // The coordinates files carry a third block of words, the script lines.
    bool hasScriptBlock() const { return scriptBlock_; }
    // The script the scene window shows translation `transLang` in.
    Script sceneScript(int transLang) const;
    // The language of translation `transLang`'s foreign words, as the scene
    // window names its box ("Russian" word, "Spanish" word): that of the
    // script; in the English-learning editions, whose translations come from
    // the table's unnamed columns, "Translated"; else the one the key begins
    // with in any case, else "Foreign".
    std::string_view foreignLanguageName(int transLang) const;
    // The translation shown before any menu command: the first of a
    // two-language edition, the third in multi-language mode, else none.
    int startingTransLang() const;
    // The "Numbers" unit of the English editions whose picture is drawn whole
    // (the directory word compared byte-wise).
    bool drawsWholePicture(std::string_view unitDir) const;
    // The Korean edition's second menu item quits instead of opening a list.
    bool quitsAtSecondItem() const { return script_ == Script::Korean; }
    FontSet fontSet() const { return fonts_; }
    // The quiz shows the foreign word and offers English answers.
    bool quizAsksForeignWord() const { return asksForeign_; }
    // The quiz's question is drawn in Hangul on a picture, not typed in a box.
    bool quizDrawsQuestion() const { return quizDraws_; }
    // The faces of the quiz's question box and answer boxes, and the answer
    // boxes' cell height before each word sets its own.
    std::string_view quizQuestionFace() const { return quizQuestionFace_; }
    std::string_view quizAnswerFace() const { return quizAnswerFace_; }
    int quizAnswerHeight() const { return quizAnswerHeight_; }
    // The scripts the quiz's question and answers are written in, as their
    // faces draw them (the Chinese script's pinyin line for the pinyin face).
    Script quizQuestionScript() const { return quizQuestionScript_; }
    Script quizAnswerScript() const { return quizAnswerScript_; }
    // The dictionary's word files give each entry two more lines, its font
    // number and its characters in that font's codes, which the character
    // box shows.
    bool dictionaryHasCharacters() const { return dictCharacters_; }
    // An English-first dictionary draws the translations on its panel
    // instead of typing them in the translation box.
    bool dictionaryDrawsTranslations() const { return dictDraws_; }
    // The face, 24 pixels high, of the foreign words the dictionary types:
    // the translations of an English-first list, the list of a foreign-first
    // one. Empty: they take the list's face.
    std::string_view dictionaryForeignFace() const { return dictForeignFace_; }
    // What a selected dictionary entry shows beside its translation: Chinese
    // characters in the character box, Japanese or Korean drawn on the panel;
    // plain: nothing more. A Chinese dictionary also registers its character
    // fonts again when it closes.
    Script dictionaryEntryScript() const { return dictEntryScript_; }
    // The script of the dictionary's foreign words (the pinyin line's for
    // Chinese, the romanised word's for Japanese).
    Script dictionaryForeignScript() const
    {
        return dictForeignFace_ == "riraduri" ? Script::Russian : dictEntryScript_;
    }

    friend bool operator==(const Edition &, const Edition &) = default;

private:
    bool multi_ = false;
    bool learnsEnglish_ = false;
    bool secondRussian_ = false;
    bool secondChiJap_ = false;
    bool scriptBlock_ = false;
    bool englishUnits_ = false;
    bool asksForeign_ = false;
    bool quizDraws_ = false;
    std::string_view quizQuestionFace_ = "times new roman";
    std::string_view quizAnswerFace_ = "times new roman";
    int quizAnswerHeight_ = 24;
    Script quizQuestionScript_ = Script::Plain;
    Script quizAnswerScript_ = Script::Plain;
    bool dictCharacters_ = false;
    bool dictDraws_ = false;
    std::string_view dictForeignFace_;
    Script dictEntryScript_ = Script::Plain;
    Script script_ = Script::Plain;
    FontSet fonts_ = FontSet::None;
    std::string_view keyLanguage_ = "Foreign";
};
