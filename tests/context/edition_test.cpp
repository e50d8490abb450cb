/*
 * Checks that Edition::of, given the language key and the second language, answers every
 * edition-dependent question. These cover layout, scripts per translation, fonts, quiz faces,
 * dictionary behaviour and the foreign language's name. Each test is a table with one row per key
 * pair. Its loop builds the Edition, compares each answer, and names the failing row through
 * SCOPED_TRACE or streamed keys. Keys are compared byte for byte, so rows with another case or a
 * trailing space fall back to the plain edition's answers.
 */
#include "context/edition.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Turns a Script into a word so that EXPECT_STREQ reports a mismatch by name. Any value outside
// the five cases gives "?".
const char *name(Script s)
{
    switch (s) {
    case Script::Plain: return "plain";
    case Script::Russian: return "Russian";
    case Script::Chinese: return "Chinese";
    case Script::Japanese: return "Japanese";
    case Script::Korean: return "Korean";
    }
    return "?";
}

} // namespace

// Every key the configuration can leave behind, after its normalisation
// ("EngChi" and "EngRus" become "ENG" with a second language; with the data
// disc "ENG", "SPAN" and "Span" become the disc's directory names).
TEST(Edition, DecidesEveryQuestionFromTheKeys)
{
    // trans0 to trans3 are the scripts sceneScript returns for translations 0 to 3, startTrans is
    // what startingTransLang returns, and fonts is the FontSet chosen.
    struct Case {
        const char *langKey;
        const char *secondLang;
        bool multi, learnsEnglish, readsTable, scriptBlock, wholeUnit06, koreanMenu, asksForeign;
        Script trans0, trans1, trans2, trans3;
        int startTrans;
        FontSet fonts;
    } cases[] = {
        // key          second     multi  learnEn table  block  unit06 korean foreign  scripts by translation 0..3                                              start  fonts
        {"ENG",        "",        false, true,  true,  false, true,  false, false, Script::Plain, Script::Plain, Script::Plain, Script::Plain, 0, FontSet::None},
        {"English",    "",        false, false, false, false, true,  false, false, Script::Plain, Script::Plain, Script::Plain, Script::Plain, 0, FontSet::None},
        {"ENGLISH",    "",        true,  true,  true,  false, false, false, false, Script::Plain, Script::Plain, Script::Plain, Script::Plain, 3, FontSet::None},
        {"ENG",        "ChiJap",  false, true,  true,  false, true,  false, false, Script::Plain, Script::Chinese, Script::Japanese, Script::Plain, 1, FontSet::ChineseAndJapanese},
        {"English",    "ChiJap",  false, false, false, false, true,  false, false, Script::Plain, Script::Chinese, Script::Japanese, Script::Plain, 1, FontSet::ChineseAndJapanese},
        {"ENG",        "Russian", false, true,  false, false, true,  false, false, Script::Russian, Script::Russian, Script::Russian, Script::Russian, 1, FontSet::Russian},
        {"RUSSIAN",    "",        false, false, false, false, false, false, false, Script::Russian, Script::Russian, Script::Russian, Script::Russian, 0, FontSet::Russian},
        {"CHINESE",    "",        false, false, false, true,  false, false, true,  Script::Chinese, Script::Chinese, Script::Chinese, Script::Chinese, 0, FontSet::Chinese},
        {"JAPANESE",   "",        false, false, false, true,  false, false, false, Script::Japanese, Script::Japanese, Script::Japanese, Script::Japanese, 0, FontSet::Japanese},
        {"JAPAN",      "",        false, false, false, true,  false, false, false, Script::Japanese, Script::Japanese, Script::Japanese, Script::Japanese, 0, FontSet::JapaneseThreeFiles},
        {"KOREAN",     "",        false, false, false, false, false, true,  true,  Script::Korean, Script::Korean, Script::Korean, Script::Korean, 0, FontSet::Korean},
        {"Span",       "",        false, false, false, false, false, false, false, Script::Plain, Script::Plain, Script::Plain, Script::Plain, 0, FontSet::None},
        {"Spanish",    "",        false, false, false, false, false, false, false, Script::Plain, Script::Plain, Script::Plain, Script::Plain, 0, FontSet::None},
        // Keys are compared exactly: other spellings are plain editions.
        {"english",    "",        false, false, false, false, false, false, false, Script::Plain, Script::Plain, Script::Plain, Script::Plain, 0, FontSet::None},
        {"Korean",     "",        false, false, false, false, false, false, false, Script::Plain, Script::Plain, Script::Plain, Script::Plain, 0, FontSet::None},
        {"JAPANESE ",  "",        false, false, false, false, false, false, false, Script::Plain, Script::Plain, Script::Plain, Script::Plain, 0, FontSet::None},
        {"ENG",        "chijap",  false, true,  true,  false, true,  false, false, Script::Plain, Script::Plain, Script::Plain, Script::Plain, 0, FontSet::None},
        {"",           "",        false, false, false, false, false, false, false, Script::Plain, Script::Plain, Script::Plain, Script::Plain, 0, FontSet::None},
    };
    // Some rows are worth noting. ENG with Russian reads no translation table, though ENG alone
    // does. ENG with ChiJap puts Chinese at translation 1 and Japanese at 2 and starts at 1, while
    // a lowercase chijap is ignored entirely. JAPAN and JAPANESE differ only in their FontSet.
    // Only the keys ENG and English draw the whole UNIT06 picture.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("\"") + c.langKey + "\" / \"" + c.secondLang + "\"");
        const Edition e = Edition::of(c.langKey, c.secondLang);
        EXPECT_EQ(e.multiLanguage(), c.multi);
        EXPECT_EQ(e.learnsEnglish(), c.learnsEnglish);
        EXPECT_EQ(e.readsTranslationTable(), c.readsTable);
        EXPECT_EQ(e.hasScriptBlock(), c.scriptBlock);
        // Only the exact word UNIT06 can be true here, and the next line checks that the
        // mixed-case spelling answers false for every key.
        EXPECT_EQ(e.drawsWholePicture("UNIT06"), c.wholeUnit06);
        EXPECT_FALSE(e.drawsWholePicture("Unit06")); // the directory word is compared byte-wise too
        // quitsAtSecondItem is true only for KOREAN, and quizAsksForeignWord only for CHINESE and
        // KOREAN.
        EXPECT_EQ(e.quitsAtSecondItem(), c.koreanMenu);
        EXPECT_EQ(e.quizAsksForeignWord(), c.asksForeign);
        const Script expected[] = {c.trans0, c.trans1, c.trans2, c.trans3};
        // Translations 0 to 3 are checked one by one, with the index streamed into the failure
        // message.
        for (int t = 0; t <= 3; ++t)
            EXPECT_STREQ(name(e.sceneScript(t)), name(expected[t])) << "translation " << t;
        EXPECT_EQ(e.startingTransLang(), c.startTrans);
        EXPECT_EQ(e.fontSet(), c.fonts);
    }
}

TEST(Edition, QuizFacesAndTheDrawnQuestion)
{
    struct Case {
        const char *langKey, *secondLang;
        std::string_view question, answer;
        int answerHeight;
        bool drawn;
        Script questionScript, answerScript;
    };
    // Only KOREAN draws its question. Among the answer faces, VidUred goes with a Chinese answer
    // and riraduri with a Russian one. CHINESE puts VidUred on the question instead, and ENG with
    // ChiJap has the only answer height other than 24, at 32.
    const Case cases[] = {
        {"ENGLISH", "", "times new roman", "times new roman", 24, false, Script::Plain, Script::Plain},
        {"CHINESE", "", "VidUred", "times new roman", 24, false, Script::Chinese, Script::Plain},
        {"ENG", "ChiJap", "times new roman", "VidUred", 32, false, Script::Plain, Script::Chinese},
        {"RUSSIAN", "", "times new roman", "riraduri", 24, false, Script::Plain, Script::Russian},
        {"ENG", "Russian", "times new roman", "riraduri", 24, false, Script::Plain, Script::Russian},
        // Korean draws its question; its answers stay in the ordinary face.
        {"KOREAN", "", "times new roman", "times new roman", 24, true, Script::Korean, Script::Plain},
        {"Korean", "", "times new roman", "times new roman", 24, false, Script::Plain, Script::Plain},
        {"JAPANESE", "", "times new roman", "times new roman", 24, false, Script::Plain, Script::Plain},
    };
    for (const Case &c : cases) {
        const Edition e = Edition::of(c.langKey, c.secondLang);
        // Each check streams both keys, so a failing row can be told apart without SCOPED_TRACE.
        EXPECT_EQ(e.quizQuestionFace(), c.question) << c.langKey << "/" << c.secondLang;
        EXPECT_EQ(e.quizAnswerFace(), c.answer) << c.langKey << "/" << c.secondLang;
        EXPECT_EQ(e.quizAnswerHeight(), c.answerHeight) << c.langKey << "/" << c.secondLang;
        EXPECT_EQ(e.quizDrawsQuestion(), c.drawn) << c.langKey;
        EXPECT_EQ(e.quizQuestionScript(), c.questionScript) << c.langKey << "/" << c.secondLang;
        EXPECT_EQ(e.quizAnswerScript(), c.answerScript) << c.langKey << "/" << c.secondLang;
    }
}

// The dictionary goes by the key alone; the two-language editions arrange it
// as plain ones.
TEST(Edition, DictionaryQuestions)
{
    // characters is checked against dictionaryHasCharacters and draws against
    // dictionaryDrawsTranslations. An empty foreignFace is the answer expected for every key but
    // CHINESE and RUSSIAN.
    struct Case {
        const char *langKey, *secondLang;
        bool characters, draws;
        std::string_view foreignFace;
        Script entryScript;
    };
    // Only CHINESE and JAPANESE report characters, and only JAPANESE and KOREAN draw translations.
    // JAPAN keeps the Japanese entry script without characters, and RUSSIAN gets a foreign face
    // yet a Plain entry script. Two-language keys and other spellings answer as a plain edition.
    const Case cases[] = {
        // key         second     chars  draws  foreign face  entry script
        {"CHINESE",    "",        true,  false, "VidUred",    Script::Chinese},
        {"JAPANESE",   "",        true,  true,  "",           Script::Japanese},
        // The three-font Japanese edition reads records of two lines, and
        // still draws a selected entry.
        {"JAPAN",      "",        false, false, "",           Script::Japanese},
        {"KOREAN",     "",        false, true,  "",           Script::Korean},
        {"RUSSIAN",    "",        false, false, "riraduri",   Script::Plain},
        {"ENG",        "Russian", false, false, "",           Script::Plain},
        {"ENG",        "ChiJap",  false, false, "",           Script::Plain},
        {"ENGLISH",    "",        false, false, "",           Script::Plain},
        {"ENG",        "",        false, false, "",           Script::Plain},
        {"Spanish",    "",        false, false, "",           Script::Plain},
        {"Korean",     "",        false, false, "",           Script::Plain},
        {"Chinese",    "",        false, false, "",           Script::Plain},
        {"JAPANESE ",  "",        false, false, "",           Script::Plain},
        {"",           "",        false, false, "",           Script::Plain},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("\"") + c.langKey + "\" / \"" + c.secondLang + "\"");
        const Edition e = Edition::of(c.langKey, c.secondLang);
        EXPECT_EQ(e.dictionaryHasCharacters(), c.characters);
        EXPECT_EQ(e.dictionaryDrawsTranslations(), c.draws);
        EXPECT_EQ(e.dictionaryForeignFace(), c.foreignFace);
        EXPECT_STREQ(name(e.dictionaryEntryScript()), name(c.entryScript));
    }
}

// The scene window names its foreign word box after the language: the
// script's, else the one the key begins with in any case.
TEST(Edition, NamesTheForeignLanguage)
{
    // A script-bearing edition names its script whatever the translation index. ENG with Russian
    // gives Russian at translations 1 and 2. ENG with ChiJap maps 1 and 2 to Chinese and Japanese
    // and otherwise answers Translated. For other keys, "italiano" and "ITAL" both give Italian,
    // while "SPA" is shorter than the Spanish prefix and "XSPAN" holds it only further in, so both
    // give Foreign.
    const struct {
        const char *langKey, *secondLang;
        int transLang;
        std::string_view name;
    } cases[] = {
        {"RUSSIAN", "", 0, "Russian"},
        {"ENG", "Russian", 2, "Russian"},
        {"KOREAN", "", 0, "Korean"},
        {"JAPAN", "", 0, "Japanese"},
        {"JAPANESE", "", 1, "Japanese"},
        {"CHINESE", "", 0, "Chinese"},
        // The two-language edition: Chinese first, Japanese second, and
        // otherwise a translation whose language nothing names (the English
        // word has a box of its own).
        {"ENG", "ChiJap", 1, "Chinese"},
        {"ENG", "ChiJap", 2, "Japanese"},
        {"ENG", "ChiJap", 3, "Translated"},
        {"ENG", "", 0, "Translated"},
        {"ENG", "Russian", 1, "Russian"},
        {"Span", "", 0, "Spanish"},
        {"SPANISH", "", 0, "Spanish"},
        {"spanish", "", 0, "Spanish"},
        {"German", "", 0, "German"},
        {"Fren", "", 0, "French"},
        {"ITAL", "", 0, "Italian"},
        {"italiano", "", 0, "Italian"},
        {"Portugues", "", 0, "Portuguese"},
        {"Dutch", "", 0, "Dutch"},
        {"ENGLISH", "", 3, "Translated"},
        {"English", "", 0, "English"},
        // Shorter than a prefix, a prefix further in, or none at all.
        {"SPA", "", 0, "Foreign"},
        {"XSPAN", "", 0, "Foreign"},
        {"Korean", "", 0, "Foreign"},
        {"Swedish", "", 0, "Foreign"},
        {"", "", 0, "Foreign"},
    };
    // Each row builds its Edition afresh and streams the keys and the translation index on
    // failure.
    for (const auto &c : cases)
        EXPECT_EQ(Edition::of(c.langKey, c.secondLang).foreignLanguageName(c.transLang), c.name)
            << c.langKey << "/" << c.secondLang << " translation " << c.transLang;
}
