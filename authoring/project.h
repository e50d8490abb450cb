#pragma once

#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

// A project: what a teacher authors for one installation, and nothing that
// is made from it. Words are Unicode; file names are relative to the project
// file's directory (absolute names are kept as they are). The project file
// (project_file.h) holds exactly these fields.

// Where a word's recording comes from.
struct SoundSource {
    enum class Kind {
        None,       // no recording (only allowed where one is optional)
        File,       // a sound file of the project
        Synthesize, // spoken by the speech synthesiser
    };
    Kind kind = Kind::None;
    QString file;  // Kind::File: the file, relative to the project
    QString voice; // Kind::Synthesize: the synthesiser's voice; empty: the language's own
    QString text;  // Kind::Synthesize: what is said; empty: the word itself (its reading where it has one)

    bool isSet() const { return kind != Kind::None; }
    static SoundSource synthesize(QString voice = {}, QString text = {})
    {
        return {Kind::Synthesize, {}, std::move(voice), std::move(text)};
    }
    static SoundSource fromFile(QString file) { return {Kind::File, std::move(file), {}, {}}; }
    friend bool operator==(const SoundSource &, const SoundSource &) = default;
};

// One numbered marker of a scene: where it sits, its word, its recordings.
struct ProjectMarker {
    // The centre of the marker on the topic's photo, in photo pixels.
    QPointF point;
    // The word in every language the edition needs, by language code: "en",
    // "es", "fr", "de", "ru", "ko", "ja", "zh" (or another Latin-script
    // language's code), and the readings: "pinyin" (tone numbers, "yi3zi5"),
    // "kana" (the Japanese word's reading in kana) and "romaji" (its
    // romanised form; made from the kana when missing).
    QMap<QString, QString> words;
    // The recording of the word in the language learned.
    SoundSource sound;
    // Editions for English speakers: the English word's recording, played
    // before the learned word's (optional).
    SoundSource englishSound;

    QString word(const QString &language) const { return words.value(language); }
};

// One topic: a button of the main window (or the extra unit in the menu)
// and its scene.
struct ProjectTopic {
    // The caption by interface language ("en", and "es", "fr" for an edition
    // with several interface languages).
    QMap<QString, QString> name;
    // The group key of the translation table; made from the English name
    // when empty.
    QString key;
    // The topic's symbol beside its button (any picture Qt reads); optional.
    QString symbol;
    // The scene's source photo and the part of it the scene shows. The crop
    // has the shape of the scene's picture surface (618 x 315); the rows
    // below it, as far as a third of its height, fill the picture's hidden
    // band.
    QString photo;
    QRectF crop;
    QVector<ProjectMarker> markers;

    QString caption(const QString &language = QStringLiteral("en")) const { return name.value(language); }
    // The key, or one made of the English name's ASCII letters and digits.
    QString groupKey() const;
};

// The edition: which language is learned from which, and what the
// interface says.
struct EditionChoice {
    // The language learned: "es", "ru", "ko", "ja", "zh" (from English),
    // another Latin-script language's code (from English, a plain edition),
    // or "en" (English, with translations).
    QString learn;
    // The learner's languages: "en" for the editions for English speakers;
    // for English learned, the translations: one to three of "es", "fr",
    // "de", or "zh" and "ja" together.
    QStringList from;
    // The languages of the interface: "en" alone, or "en", "es", "fr" for
    // English with Spanish, French and German translations.
    QStringList interface;
    // The title on the cover and beside the program's name.
    QString title;
    // Interface captions by their name ("dictionary", "quit", "basics",
    // "translation", "language") and interface language; a missing one is
    // the language's default.
    QMap<QString, QMap<QString, QString>> captions;
};

struct Project {
    static constexpr int kFormatVersion = 1;
    static constexpr int kMaxTopics = 20;

    // A stable name of the project, which marks the installations built from
    // it (an installation of another project is never replaced).
    QString id;
    EditionChoice edition;
    QVector<ProjectTopic> topics;      // the topic buttons, in order (at most 20)
    QVector<ProjectTopic> extra;       // the extra unit, opened from the menu (at most one)
    QString coverPicture;       // any picture Qt reads; shown at 324 x 204
    SoundSource coverSound;     // synthesised: its text is what the cover says

    // The directory the project's file names are relative to.
    QString baseDir;
    // The project file's name as messages give it ("project.json").
    QString fileName = QStringLiteral("project.json");

    QString path(const QString &relative) const;
};
