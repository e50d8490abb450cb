#pragma once

#include "demogen/content.h"
#include "demogen/scene_painter.h"
#include "demogen/script_words.h"

#include <QMap>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QVector>

#include <utility>

class Speech;

// One demo installation.
struct EditionSpec {
    enum class Mode {
        Foreign,        // English and one foreign language; words in the coordinates files
        EnglishSingle,  // "ENG": English words from dict.txt, translation chosen in the LANGUAGE menu
        EnglishMulti,   // "ENGLISH": as ENG, plus three interface languages
        EnglishChiJap,  // "EngChi": as ENG, translated into Chinese (pinyin) and Japanese (romanised)
    };
    QString key;        // key line of SceneTi, and the name of the installation directory
    Mode mode = Mode::Foreign;
    QString foreign;    // "es", "ru", "ko", "ja" or "zh" in the Foreign mode
    QString title;      // shown on the cover
    QString coverVoice;
    QString coverText;
    QStringList coverEmoji;
    QRgb coverColour = 0;
};

// The demo editions: "Span", "RUSSIAN", "ENG", "ENGLISH", "KOREAN",
// "JAPANESE", "CHINESE" and "EngChi".
const QVector<EditionSpec> &DemoEditions();

// The espeak-ng voice of a language code ("en", "es", "ru", "fr", "de",
// "ko", "ja", "zh").
QString VoiceOf(const QString &language);

// The directory of an edition's pictures and recordings: its language key as
// the program reads it ("EngChi" is read as "ENG").
QString DataKey(const EditionSpec &edition);

// Writes complete installation directories: SceneTi, dict.txt, coordinates
// files, pictures, recordings, word lists, symbols, cover and fonts.
class EditionWriter {
public:
    EditionWriter(const Content &content, const ScriptContent &scripts, ScenePainter &painter, Speech &speech,
                  QString toolsDir, QString workDir);

    // Every (voice, text) the edition speaks, so that they can be spoken ahead.
    QVector<std::pair<QString, QString>> speechRequests(const EditionSpec &edition) const;

    // Writes the edition into `dir` (which must be empty or missing).
    void write(const EditionSpec &edition, const QString &dir);

    // The painted scene of a topic (painted once, shared by the editions).
    const PaintedScene &scene(const Topic &topic);

private:
    // A word of a Korean, Japanese or Chinese edition, in the bytes of its fonts.
    struct ScriptForms {
        const ScriptWord *word = nullptr;
        std::string korean;      // Johab
        std::string romanised;   // code page 1252
        std::string kanaCodes;   // glyph-code string of the kana and character fonts
        int japaneseFont = 0;    // number of the character font ("jpn" + number)
        std::string pinyin;      // codes of "VidUred"
        std::string characters;  // codes of the topic's Chinese character font
        int chineseFont = 0;     // 1..20: "CH01".., 21..: "CHB01"..
    };
    // A font file of the script editions: its file and family, and what it holds.
    struct ScriptFont {
        QString file, family, kind, source;
        QMap<int, char32_t> codes;
        int number = 0;
        bool marks = false;
    };

    void prepareScripts();
    const ScriptForms &forms(const SceneItem *item) const;
    QString foreignSpoken(const EditionSpec &edition, const SceneItem *item) const;
    QString unitDir(const EditionSpec &edition, const Topic &topic) const;
    void writeSceneTi(const EditionSpec &edition, const QString &dir);
    void writeDictTxt(const EditionSpec &edition, const QString &dir);
    void writeScene(const EditionSpec &edition, const Topic &topic, const QString &dir);
    void writeWordLists(const EditionSpec &edition, const QString &dir);
    void writeSymbols(const QString &dir);
    void writeCover(const EditionSpec &edition, const QString &dir);
    void writeFont(const QString &dir);
    void makeScriptFonts();
    void copyScriptFont(const QString &file, const QString &target);
    void writeScriptFonts(const EditionSpec &edition, const QString &dir);

    const Content &content_;
    const ScriptContent &scripts_;
    QMap<const SceneItem *, ScriptForms> forms_;
    QVector<ScriptFont> scriptFonts_;
    QString scriptFontDir_;
    ScenePainter &painter_;
    Speech &speech_;
    QString toolsDir_;
    QString workDir_;
    QMap<int, PaintedScene> scenes_;
    QString fontFile_;
};
