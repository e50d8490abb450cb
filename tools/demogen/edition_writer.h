#pragma once

#include "demogen/content.h"
#include "demogen/scene_painter.h"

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
    };
    QString key;        // key line of SceneTi, and the name of the data directory
    Mode mode = Mode::Foreign;
    QString foreign;    // "es" or "ru" in the Foreign mode
    QString title;      // shown on the cover
    QString coverVoice;
    QString coverText;
    QStringList coverEmoji;
    QRgb coverColour = 0;
};

// The four demo editions: "Span", "RUSSIAN", "ENG" and "ENGLISH".
const QVector<EditionSpec> &DemoEditions();

// The espeak-ng voice of a language code ("en", "es", "ru", "fr", "de").
QString VoiceOf(const QString &language);

// Writes complete installation directories: SceneTi, dict.txt, coordinates
// files, pictures, recordings, word lists, symbols, cover and fonts.
class EditionWriter {
public:
    EditionWriter(const Content &content, ScenePainter &painter, Speech &speech, QString toolsDir, QString workDir);

    // Every (voice, text) the edition speaks, so that they can be spoken ahead.
    QVector<std::pair<QString, QString>> speechRequests(const EditionSpec &edition) const;

    // Writes the edition into `dir` (which must be empty or missing).
    void write(const EditionSpec &edition, const QString &dir);

    // The painted scene of a topic (painted once, shared by the editions).
    const PaintedScene &scene(const Topic &topic);

private:
    void writeSceneTi(const EditionSpec &edition, const QString &dir);
    void writeDictTxt(const QString &dir);
    void writeScene(const EditionSpec &edition, const Topic &topic, const QString &dir);
    void writeWordLists(const EditionSpec &edition, const QString &dir);
    void writeSymbols(const QString &dir);
    void writeCover(const EditionSpec &edition, const QString &dir);
    void writeFont(const QString &dir);

    const Content &content_;
    ScenePainter &painter_;
    Speech &speech_;
    QString toolsDir_;
    QString workDir_;
    QMap<int, PaintedScene> scenes_;
    QString fontFile_;
};
