/*
 * Parses the CJK word table into per-topic word lists, then checks it against the main content,
 * throwing ContentError on any mismatch. Every line is read first; then each content topic must
 * have a list of the same length whose English matches in order.
 */
#include "demogen/script_content.h"

#include <QFile>

namespace {

// Marked noreturn so it can end any error branch; each message names the table file and the line.
[[noreturn]] void failCjk(int line, const QString &what)
{
    throw ContentError(QStringLiteral("demo_cjk.txt, line %1: %2").arg(line).arg(what).toStdString());
}

} // namespace

ScriptContent ScriptContent::parse(const QString &text, const Content &content)
{
    ScriptContent result;
    QVector<ScriptWord> *words = nullptr;
    QString key;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Line numbers are one-based, so the file's first line reports as 1.
        const int line = int(i + 1);
        const QString body = lines[i].trimmed();
        if (body.isEmpty() || body.startsWith(QLatin1Char('#')))
            continue;
        if (body.startsWith(QLatin1String("topic "))) {
            // The key is everything after "topic " with its blanks cut; a repeated key is refused,
            // not merged.
            key = body.mid(6).trimmed();
            if (result.topics.contains(key))
                failCjk(line, QStringLiteral("the topic %1 comes twice").arg(key));
            // Later word lines append through this pointer into the current topic's map entry.
            words = &result.topics[key];
            continue;
        }
        if (!words)
            failCjk(line, QStringLiteral("expected \"topic KEY\" before the words"));
        QStringList f = body.split(QLatin1Char('|'));
        for (QString &field : f)
            field = field.trimmed();
        // The seventh field, the romanised form, is optional and may be empty; the first six must
        // not be.
        if (f.size() != 6 && f.size() != 7)
            failCjk(line, QStringLiteral("expected English | Korean | Japanese | reading | Chinese | pinyin [| romanised]"));
        for (qsizetype k = 0; k < 6; ++k)
            if (f[k].isEmpty())
                failCjk(line, QStringLiteral("expected a word in field %1").arg(k + 1));
        ScriptWord w{f[0], f[1], f[2], f[3], f[4], f[5], f.size() == 7 ? f[6] : QString(), line};
        words->push_back(w);
    }
    // Only topics of the content are checked here: each needs a list with the same count, and the
    // third word line of a topic must carry the English of that topic's third word, and so on.
    for (const Topic &topic : content.topics) {
        const QVector<const SceneItem *> items = topic.words();
        const auto found = result.topics.constFind(topic.key);
        if (found == result.topics.constEnd())
            throw ContentError(QStringLiteral("demo_cjk.txt: expected the words of topic %1").arg(topic.key).toStdString());
        if (found->size() != items.size())
            throw ContentError(QStringLiteral("demo_cjk.txt: topic %1 has %2 words, expected %3 as in demo_content.txt")
                                   .arg(topic.key).arg(found->size()).arg(items.size()).toStdString());
        for (qsizetype k = 0; k < items.size(); ++k)
            if ((*found)[k].en != items[k]->word.en)
                failCjk((*found)[k].line, QStringLiteral("expected the word \"%1\" of demo_content.txt line %2, found \"%3\"")
                                           .arg(items[k]->word.en).arg(items[k]->line).arg((*found)[k].en));
    }
    return result;
}

ScriptContent ScriptContent::load(const QString &fileName, const Content &content)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ContentError((QStringLiteral("cannot read ") + fileName).toStdString());
    return parse(QString::fromUtf8(file.readAll()), content);
}

