#pragma once

#include "authoring/bmp_file.h"
#include "authoring/edition_plan.h"
#include "authoring/project.h"

#include <QImage>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QVector>

#include <stdexcept>
#include <string>

struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One recording a scene or the cover needs: what is said, in which language,
// from which source.
struct SpokenWord {
    SoundSource source;
    QString language; // the language code the word is in
    QString text;     // what a synthesiser says (the word, or its reading)
    QString word;     // the word as the learner reads it, for messages
    int marker = 0;   // the marker it belongs to (1-based; 0: the cover)
};

// What the builder makes of one scene.
struct SceneMedia {
    IndexedPicture picture;       // 640 x 200, 16 colours
    QVector<QPoint> positions;    // the markers' positions in picture units (X, Y)
    QVector<qint16> samples;      // the scene's one recording
    QVector<qsizetype> ends;      // where each segment ends, in samples
};

// What the builder makes of the whole project.
struct InstallationMedia {
    QVector<SceneMedia> scenes;   // the topics in order, then the extra unit
    QVector<QImage> symbols;      // per topic: 32 x 32, or null for none
    QByteArray coverPicture;      // JPEG
    QVector<qint16> coverSamples;
    QString cyrillicFont;         // the Russian edition's font file
    QString scriptFontDir;        // where the script fonts were made
};

// A font of the Korean, Japanese and Chinese editions: its file and family,
// the kind of glyphs it holds and the characters at its codes (the request
// that tools/make_script_fonts.py takes).
struct ScriptFontRequest {
    QString file, family, kind, source;
    QMap<int, char32_t> codes;
    int number = 0;
    bool marks = false;
};

// Writes an installation directory from a project and the media made for it:
// SceneTi, dict.txt, coordinates files, pictures, recordings, word lists,
// symbols, cover and fonts. The words are stored in the codes the edition's
// fonts draw them with.
class InstallationWriter {
public:
    // The two unused lines of SceneTi's key record.
    struct Notes {
        QString first = QStringLiteral("Vocarama");
        QString second = QStringLiteral("vocarama-studio");
    };

    // Works out every word's stored form; throws EncodingError when a word
    // cannot be stored (the check names it first).
    InstallationWriter(const Project &project, EditionPlan plan, Notes notes);

    const EditionPlan &plan() const { return plan_; }
    // Every scene of the installation: the topics, then the extra unit.
    QVector<const ProjectTopic *> scenes() const;
    // The recordings of scene `scene`, in segment order.
    QVector<SpokenWord> spoken(int scene) const;
    // The cover's recording.
    SpokenWord coverSpoken() const;
    // The unit directory and topic number of scene `scene` ("Unit01", "01").
    QString unitDir(int scene) const;
    QString topicNo(int scene) const;
    // The symbol file beside topic `topic`'s caption, or empty when the
    // main window shows none for it.
    static QString symbolFile(const QString &caption);

    // The script fonts the edition needs, and whether it needs the Cyrillic one.
    QVector<ScriptFontRequest> scriptFonts() const;
    bool needsCyrillicFont() const { return plan_.script == EditionPlan::Script::Russian; }

    // Writes the installation into `dir` (empty or missing).
    void write(const InstallationMedia &media, const QString &dir) const;

    // The stored forms of one marker's words, as the writer keeps them.
    struct Forms {
        std::string foreign;     // code page, Johab, romanised (1252) or pinyin bytes
        std::string script;      // Japanese glyph codes or Chinese character codes
        int font = 0;            // the character font's number
        std::string pinyin;      // EngChi: pinyin font bytes
        std::string romanised;   // EngChi: romanised Japanese (1252)
        QString sortText;        // what the word lists sort the foreign word by
    };
    const Forms &forms(int scene, int marker) const;

private:
    void prepareForms();
    void writeSceneTi(const QString &dir) const;
    void writeDictTxt(const QString &dir) const;
    void writeScene(const InstallationMedia &media, int scene, const QString &dir) const;
    void writeWordLists(const QString &dir) const;
    void writeSymbols(const InstallationMedia &media, const QString &dir) const;
    void writeCover(const InstallationMedia &media, const QString &dir) const;
    void writeFonts(const InstallationMedia &media, const QString &dir) const;
    QString wordListName(bool englishFirst) const;
    QStringList fontFiles() const;

    const Project &project_;
    EditionPlan plan_;
    Notes notes_;
    QVector<QVector<Forms>> forms_;
    QVector<ScriptFontRequest> fonts_;
};

// Writes `bytes` to `fileName`, making its directory.
void WriteFileBytes(const QString &fileName, const QByteArray &bytes);
