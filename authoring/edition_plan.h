#pragma once

#include "authoring/code_page.h"
#include "authoring/project.h"

#include <QString>
#include <QStringList>

// What an edition choice makes of an installation: its language key, how its
// scenes carry their words, which code its words are stored in, which
// fonts it needs and what its interface says.
struct EditionPlan {
    enum class Mode {
        Foreign,       // English and one foreign language; words in the coordinates files
        EnglishSingle, // "ENG": English words from dict.txt, translation chosen in the LANGUAGE menu
        EnglishMulti,  // "ENGLISH": as ENG, plus three interface languages
        EnglishChiJap, // "EngChi": as ENG, translated into Chinese (pinyin) and Japanese (romanised)
    };
    enum class Script { Plain, Russian, Korean, Japanese, Chinese };

    Mode mode = Mode::Foreign;
    Script script = Script::Plain;
    QString key;         // the key line of SceneTi, and the installation's data directory
    QString dataKey;     // the directory of pictures and recordings, as the program reads the key
    QString foreign;     // Foreign mode: the language learned
    QStringList translations; // English modes: the translation languages, in menu order
    QStringList interface;    // the interface languages ("en" first)
    CodePage page = CodePage::Windows1252;

    // The plan of an edition choice; throws std::invalid_argument with what
    // was expected when the choice is none the program knows.
    static EditionPlan of(const EditionChoice &choice);

    bool foreignMode() const { return mode == Mode::Foreign; }
    bool englishMode() const { return mode != Mode::Foreign; }
    // The interface caption `name` in interface language `language`: the
    // project's own, or the default.
    QString caption(const EditionChoice &choice, const QString &name, const QString &language) const;
};

// The English name of a language code ("ru" gives "Russian"), or empty.
QString LanguageName(const QString &code);
// The name of a language in an interface language, for the multi-language
// menus ("fr" in "es" gives "Francés").
QString LanguageNameIn(const QString &code, const QString &interface);
// The codes of the Latin-script languages a plain edition can be made for.
QStringList PlainLanguages();
// The speech synthesiser's voice of a language code ("zh" is read from
// pinyin with tone numbers).
QString VoiceOf(const QString &language);
