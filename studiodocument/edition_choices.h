#pragma once

#include "authoring/edition_plan.h"
#include "authoring/project.h"

#include <QString>
#include <QVector>

// A pair of languages a new project can be made for, as a person picks it.
struct LanguagePair {
    QString label; // "Russian for English speakers"
    EditionChoice edition;
};

// Every pair the installation library knows, in the order a list shows them:
// the foreign languages learned from English, then English learned from the
// translations.
QVector<LanguagePair> LanguagePairs();

// A column of the word table: which word of a marker it edits.
struct WordColumn {
    QString key;    // the marker's word key ("en", "ru", "kana", "pinyin")
    QString header; // "English", "Russian", "Reading (kana)"
};

// The words an edition needs of each marker, English first, then the word
// learned (or the translations) and its reading where the script needs one.
QVector<WordColumn> WordColumns(const EditionPlan &plan);

// What a marker's recording says, as the build synthesises it: the language,
// the espeak-ng voice, and the text (the word, or its reading).
struct SpokenForm {
    QString language;
    QString voice;
    QString text;
};
SpokenForm SpokenFormOf(const EditionPlan &plan, const ProjectMarker &marker);
