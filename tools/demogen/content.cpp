/*
 * Reads the demo's text table into topics of scene items, one line at a time. Each line that is
 * neither blank nor starts with '#' begins with a keyword: "topic" or "extra" opens a new Topic,
 * and every other keyword adds to the topic opened last. Small token readers (number, colour,
 * point, needCount) check each field and call fail, which throws ContentError naming the line, so
 * the first bad field stops the whole parse. readProp and readWord each build one SceneItem and
 * share readGeometry for positions. Once every line is read, parse checks the word count and
 * English caption of each topic as a whole.
 */
#include "demogen/content.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Never returns, so every check in this file can use the checked value on its next line without an
// else branch. The message always names demo_content.txt and the 1-based line.
[[noreturn]] void fail(int line, const QString &what)
{
    throw ContentError(QStringLiteral("demo_content.txt, line %1: %2").arg(line).arg(what).toStdString());
}

qreal number(const QString &token, int line)
{
    bool ok = false;
    const qreal value = token.toDouble(&ok);
    if (!ok)
        fail(line, QStringLiteral("expected a number, found \"%1\"").arg(token));
    return value;
}

// Only '#' followed by exactly six hex digits passes. The regex is built once and shared by every
// call. For example, "#1a2B3c" passes, while "#abc" and "1a2b3c" fail.
QColor colour(const QString &token, int line)
{
    static const QRegularExpression hex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    if (!hex.match(token).hasMatch())
        fail(line, QStringLiteral("expected a colour #rrggbb, found \"%1\"").arg(token));
    return QColor(token);
}

// For example, "12,-3.5" gives (12, -3.5), while "1,2,3" or "4" fail on the count. Tokens arrive
// already split on spaces, so a point cannot hold one.
QPointF point(const QString &token, int line)
{
    const QStringList xy = token.split(QLatin1Char(','));
    if (xy.size() != 2)
        fail(line, QStringLiteral("expected a point x,y, found \"%1\"").arg(token));
    return {number(xy[0], line), number(xy[1], line)};
}

// A run of spaces counts as one separator; tabs are not separators.
QStringList words(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Only the exact count passes. The message gives the expected form, not the count found.
void needCount(const QStringList &tokens, qsizetype count, int line, const char *what)
{
    if (tokens.size() != count)
        fail(line, QStringLiteral("expected %1").arg(QLatin1String(what)));
}

// Emoji geometry "cx cy size [flip] [m=dx,dy]" or drawn object "box x y w h [m=dx,dy]".
void readGeometry(SceneItem &item, const QStringList &tokens, int line)
{
    // "flip" and "m=" may stand anywhere among the tokens. They are removed first, so the tokens
    // left must be exactly the positional fields. The loop runs from the end so that removing an
    // entry never shifts one not yet checked.
    QStringList rest = tokens;
    for (qsizetype i = rest.size() - 1; i >= 0; --i) {
        if (rest[i] == QLatin1String("flip")) {
            item.flip = true;
            rest.removeAt(i);
        } else if (rest[i].startsWith(QLatin1String("m="))) {
            item.markerShift = point(rest[i].mid(2), line);
            rest.removeAt(i);
        }
    }
    // Only Box items take the "box x y w h" form; Emoji and Tile items both read a centre and a
    // square size.
    if (item.shape == SceneItem::Shape::Box) {
        if (rest.isEmpty() || rest.takeFirst() != QLatin1String("box"))
            fail(line, QStringLiteral("expected box x y w h for a drawn object"));
        needCount(rest, 4, line, "box x y w h");
        item.rect = QRectF(number(rest[0], line), number(rest[1], line), number(rest[2], line), number(rest[3], line));
    } else {
        needCount(rest, 3, line, "cx cy size");
        const qreal size = number(rest[2], line);
        // The square is centred on (cx, cy): "100 50 40" gives a 40 by 40 rect whose top left is
        // (80, 30).
        item.rect = QRectF(number(rest[0], line) - size / 2, number(rest[1], line) - size / 2, size, size);
    }
    // Both forms reject a zero or negative width or height, which also rules out a negative emoji
    // size.
    if (item.rect.width() <= 0 || item.rect.height() <= 0)
        fail(line, QStringLiteral("expected a positive size"));
}

// Builds one item that is never a word. rect, round and ellipse share the field layout "x y w h
// #colour" and differ only in the shape they set.
SceneItem readProp(const QString &body, int line)
{
    QStringList t = words(body);
    if (t.isEmpty())
        fail(line, QStringLiteral("expected a prop shape"));
    SceneItem item;
    item.line = line;
    const QString shape = t.takeFirst();
    if (shape == QLatin1String("rect") || shape == QLatin1String("round") || shape == QLatin1String("ellipse")) {
        needCount(t, 5, line, "x y w h #colour");
        item.shape = shape == QLatin1String("rect")    ? SceneItem::Shape::Rect
                     : shape == QLatin1String("round") ? SceneItem::Shape::RoundRect
                                                       : SceneItem::Shape::Ellipse;
        item.rect = QRectF(number(t[0], line), number(t[1], line), number(t[2], line), number(t[3], line));
        item.colour = colour(t[4], line);
    } else if (shape == QLatin1String("line")) {
        // A line takes two endpoints, then its pen width, then its colour.
        needCount(t, 6, line, "x1 y1 x2 y2 width #colour");
        item.shape = SceneItem::Shape::Line;
        item.points = {{number(t[0], line), number(t[1], line)}, {number(t[2], line), number(t[3], line)}};
        item.width = number(t[4], line);
        item.colour = colour(t[5], line);
    } else if (shape == QLatin1String("poly")) {
        // The colour comes first, then three or more x,y points. This count is checked before any
        // field is parsed, so "poly #ffffff 1,1 2,2" fails here and not inside point.
        if (t.size() < 4)
            fail(line, QStringLiteral("expected #colour and at least three points"));
        item.shape = SceneItem::Shape::Polygon;
        item.colour = colour(t.takeFirst(), line);
        for (const QString &p : t)
            item.points << point(p, line);
    } else if (shape == QLatin1String("emoji")) {
        if (t.isEmpty())
            fail(line, QStringLiteral("expected an emoji"));
        item.shape = SceneItem::Shape::Emoji;
        // The token right after "emoji" is the emoji itself. The rest goes to readGeometry, which
        // sees the Emoji shape and so needs "cx cy size".
        item.emoji = t.takeFirst();
        readGeometry(item, t, line);
    } else {
        fail(line, QStringLiteral("unknown prop shape \"%1\"").arg(shape));
    }
    return item;
}

// A word line holds seven '|'-separated fields: five translations, an emoji field and the
// geometry. A stray '|' in any field changes the count and fails the line.
SceneItem readWord(const QString &body, int line)
{
    const QStringList fields = body.split(QLatin1Char('|'));
    if (fields.size() != 7)
        fail(line, QStringLiteral("expected en | es | fr | de | ru | emoji | geometry"));
    SceneItem item;
    item.line = line;
    item.isWord = true;
    item.word = {fields[0].trimmed(), fields[1].trimmed(), fields[2].trimmed(), fields[3].trimmed(),
                 fields[4].trimmed()};
    // Each of the five words must be non-empty and must not contain '"'; the first word that
    // breaks either rule fails the line.
    for (const QString *w : {&item.word.en, &item.word.es, &item.word.fr, &item.word.de, &item.word.ru}) {
        if (w->isEmpty())
            fail(line, QStringLiteral("expected a word in every language"));
        if (w->contains(QLatin1Char('"')))
            fail(line, QStringLiteral("a word may not hold a double quote"));
    }
    const QString emoji = fields[5].trimmed();
    // The emoji field picks the shape. "-" gives a drawn Box, whose geometry must then start with
    // "box". "tile:TEXT" gives a Tile carrying TEXT in a fixed colour, so "tile:ABC" holds "ABC".
    // Anything else is an emoji.
    if (emoji == QLatin1String("-")) {
        item.shape = SceneItem::Shape::Box;
    } else if (emoji.startsWith(QLatin1String("tile:"))) {
        item.shape = SceneItem::Shape::Tile;
        item.emoji = emoji.mid(5);
        item.colour = QColor(0x19, 0x76, 0xd2);
    } else {
        item.shape = SceneItem::Shape::Emoji;
        item.emoji = emoji;
    }
    readGeometry(item, words(fields[6]), line);
    return item;
}

} // namespace

// The code is compared exactly, case included. Any other code, "EN" or "ko" for example, throws
// ContentError rather than returning an empty word.
const QString &Translations::in(const QString &language) const
{
    if (language == QLatin1String("en"))
        return en;
    if (language == QLatin1String("es"))
        return es;
    if (language == QLatin1String("fr"))
        return fr;
    if (language == QLatin1String("de"))
        return de;
    if (language == QLatin1String("ru"))
        return ru;
    throw ContentError("no words in the language \"" + language.toStdString() + "\"");
}

QVector<const SceneItem *> Topic::words() const
{
    // Holds pointers into items in scene order. They stay valid only while this Topic and its
    // items are left unchanged.
    QVector<const SceneItem *> result;
    for (const SceneItem &item : items)
        if (item.isWord)
            result << &item;
    return result;
}

Content Content::parse(const QString &text)
{
    Content content;
    // topic points at the last element of content.topics and is reset after every append, so
    // growth of the vector never leaves it stale. It stays null until the first topic or extra
    // line, and any other keyword before that line fails.
    Topic *topic = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // The count includes blank and comment lines, so messages match the file's own line
        // numbers. trimmed also strips the '\r' left at the end of each CRLF line.
        const int line = i + 1;
        const QString raw = lines[i].trimmed();
        if (raw.isEmpty() || raw.startsWith(QLatin1Char('#')))
            continue;
        // The keyword is everything before the first space. A line without a space gets an empty
        // body, which then fails its keyword's count or emptiness check.
        const qsizetype space = raw.indexOf(QLatin1Char(' '));
        const QString keyword = raw.left(space < 0 ? raw.size() : space);
        const QString body = space < 0 ? QString() : raw.mid(space + 1).trimmed();

        if (keyword == QLatin1String("topic") || keyword == QLatin1String("extra")) {
            const QStringList t = words(body);
            Topic next;
            next.extra = keyword == QLatin1String("extra");
            if (!next.extra) {
                needCount(t, 2, line, "topic NUMBER KEY");
                next.number = int(number(t[0], line));
                // Each topic or extra line must carry the next position, 1, 2, 3 in file order
                // with no gaps, and a topic line may go no higher than 20. int() truncates, so
                // "2.7" reads as 2.
                if (next.number != content.topics.size() + 1 || next.number > 20)
                    fail(line, QStringLiteral("expected topic %1").arg(content.topics.size() + 1));
                // Four topics share each unit directory, and both parts are zero-padded to two
                // digits. Topic 5 gives (5-1)/4+1 = 2, so "Unit02" and "05"; topic 20 gives
                // "Unit05" and "20".
                next.unitDir = QStringLiteral("Unit%1").arg((next.number - 1) / 4 + 1, 2, 10, QLatin1Char('0'));
                next.topicNo = QStringLiteral("%1").arg(next.number, 2, 10, QLatin1Char('0'));
            } else {
                needCount(t, 4, line, "extra GROUP KEY DIRECTORY NUMBER");
                next.number = int(number(t[0], line));
                if (next.number != content.topics.size() + 1)
                    fail(line, QStringLiteral("expected group %1").arg(content.topics.size() + 1));
                // An extra line takes its directory and topic number exactly as written.
                next.unitDir = t[2];
                next.topicNo = t[3];
            }
            next.key = t[1];
            content.topics << next;
            topic = &content.topics.last();
            continue;
        }
        if (!topic)
            fail(line, QStringLiteral("expected a topic line first"));
        if (keyword == QLatin1String("caption")) {
            // The line needs exactly three '|' fields. A later caption line for the same topic
            // replaces the earlier one.
            const QStringList c = body.split(QLatin1Char('|'));
            if (c.size() != 3)
                fail(line, QStringLiteral("expected caption English | Spanish | French"));
            topic->captionEn = c[0].trimmed();
            topic->captionEs = c[1].trimmed();
            topic->captionFr = c[2].trimmed();
        } else if (keyword == QLatin1String("symbol")) {
            if (body.isEmpty())
                fail(line, QStringLiteral("expected an emoji"));
            topic->symbol = body;
        } else if (keyword == QLatin1String("background")) {
            // "background #upper #lower Y": two areas split at display row Y.
            const QStringList t = words(body);
            needCount(t, 3, line, "background #upper #lower Y");
            // Both rectangles keep the default Rect shape and span the full 618 width. Together
            // they fill display rows 0 to 420: Y = 200 gives rows 0..200 upper and 200..420 lower,
            // a height of 220.
            SceneItem upper, lower;
            upper.line = lower.line = line;
            const qreal y = number(t[2], line);
            upper.colour = colour(t[0], line);
            upper.rect = QRectF(0, 0, 618, y);
            lower.colour = colour(t[1], line);
            lower.rect = QRectF(0, y, 618, 420 - y);
            topic->items << upper << lower;
        } else if (keyword == QLatin1String("prop")) {
            topic->items << readProp(body, line);
        } else if (keyword == QLatin1String("word")) {
            topic->items << readWord(body, line);
        } else {
            fail(line, QStringLiteral("unknown keyword \"%1\"").arg(keyword));
        }
    }
    // These checks run after the whole file, so they name the topic number and key rather than a
    // line. Each topic, extras included, needs 8 to 16 word lines and a non-empty English caption;
    // the Spanish and French captions may be empty.
    for (const Topic &t : content.topics) {
        const int n = int(t.words().size());
        if (n < 8 || n > 16)
            throw ContentError(QStringLiteral("demo_content.txt: topic %1 (%2) has %3 words; a scene has 8 to 16")
                                   .arg(t.number).arg(t.key).arg(n).toStdString());
        if (t.captionEn.isEmpty())
            throw ContentError(QStringLiteral("demo_content.txt: topic %1 (%2) has no caption")
                                   .arg(t.number).arg(t.key).toStdString());
    }
    return content;
}

// Reads the whole file as UTF-8 and parses it. A file that cannot be opened throws with the given
// name, while parse errors still name demo_content.txt.
Content Content::load(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ContentError(QStringLiteral("%1: cannot be read").arg(fileName).toStdString());
    return parse(QString::fromUtf8(file.readAll()));
}
