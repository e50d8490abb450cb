#pragma once

#include "demogen/content.h"

#include <QMap>
#include <QString>
#include <QVector>

// The words of the Korean, Japanese and Chinese editions (demo_cjk.txt).

struct ScriptWord {
    QString en, ko, ja, jaReading, zh, pinyin, romaji;
    int line = 0;  // line of demo_cjk.txt, for messages
};

// The words of every topic, keyed by the topic's group key, in the order of
// the topic's words in demo_content.txt.
struct ScriptContent {
    QMap<QString, QVector<ScriptWord>> topics;

    // Parses the table and checks it against the topics: one line for every
    // word, in the same order, with the same English. Throws ContentError
    // naming the line and what was expected.
    static ScriptContent parse(const QString &text, const Content &content);
    static ScriptContent load(const QString &fileName, const Content &content);
};

