/*
 * Reads and writes the project file. ParseProject turns JSON bytes into a Project and checks each
 * field as it goes. It throws ProjectError at the first fault, and ProjectJson turns a Project
 * back into indented JSON. Parsing walks the root, the edition, the cover, the topics and an
 * optional extra topic. Each reader takes a ProjectPlace that grows as the walk goes deeper (topic
 * number, then caption, then marker number), so every message names where the fault lies.
 * LoadProject reads a file from disk and passes on its name and its absolute directory, which
 * Project::path later uses to resolve relative media paths.
 */
#include "authoring/project_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// "format" must hold exactly this value: ParseProject rejects any other, and ProjectJson always
// writes it.
const QString kFormat = QStringLiteral("vocarama-project");

// Every parse fault ends here. describe() puts the file and the location in front of the problem,
// and the exception unwinds the whole parse, so only the first fault is ever reported.
[[noreturn]] void fail(const ProjectPlace &place, const QString &problem)
{
    throw ProjectError(place.describe(problem).toStdString());
}

// A missing key and a null value read alike: an empty string, unless `required`, in which case it
// throws. Any value that is not a string, a number for instance, throws even when the key is
// optional.
QString text(const QJsonObject &object, const QString &key, const ProjectPlace &place, bool required = false)
{
    const QJsonValue v = object.value(key);
    if (v.isUndefined() || v.isNull()) {
        if (required)
            fail(place, QStringLiteral("expected \"%1\"").arg(key));
        return {};
    }
    if (!v.isString())
        fail(place, QStringLiteral("expected \"%1\" to be a text").arg(key));
    return v.toString();
}

// A lone string is taken as a one-item list, so "from": "es" and "from": ["es"] read the same. A
// missing key gives an empty list. Null fails, unlike in text(), because it is neither a string
// nor an array.
QStringList texts(const QJsonObject &object, const QString &key, const ProjectPlace &place)
{
    const QJsonValue v = object.value(key);
    if (v.isUndefined())
        return {};
    if (v.isString())
        return {v.toString()};
    if (!v.isArray())
        fail(place, QStringLiteral("expected \"%1\" to be a list of language codes").arg(key));
    QStringList result;
    for (const QJsonValue &item : v.toArray()) {
        if (!item.isString())
            fail(place, QStringLiteral("expected \"%1\" to be a list of language codes").arg(key));
        result << item.toString();
    }
    return result;
}

// Rejects values that are not numbers, and also NaN and infinities. `what` names the value that
// was expected, e.g. "a crop x".
double number(const QJsonValue &v, const ProjectPlace &place, const QString &what)
{
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        fail(place, QStringLiteral("expected %1").arg(what));
    return v.toDouble();
}

// "name": "Kitchen" or {"en": "Kitchen", "es": "Cocina"}.
QMap<QString, QString> languageTexts(const QJsonValue &v, const ProjectPlace &place, const QString &key)
{
    QMap<QString, QString> result;
    // A bare string becomes the English text. A missing key gives an empty map, which topic()
    // rejects through its caption check. Null fails here, since it is neither undefined, a string
    // nor an object.
    if (v.isString()) {
        result.insert(QStringLiteral("en"), v.toString());
    } else if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!it.value().isString())
                fail(place, QStringLiteral("expected \"%1\" in %2 to be a text").arg(key, it.key()));
            result.insert(it.key(), it.value().toString());
        }
    } else if (!v.isUndefined()) {
        fail(place, QStringLiteral("expected \"%1\" to be a text, or texts by language").arg(key));
    }
    return result;
}

// Accepts these spellings. Absent or null means no sound. "synthesize" means synthesis with the
// default voice and text. Any other non-empty string names a file. An object holds either "file"
// (a required text) or "synthesize" (a voice name or a boolean, with an optional "text"). When
// "file" is present, "synthesize" is not looked at.
SoundSource sound(const QJsonValue &v, const ProjectPlace &place, const QString &key)
{
    if (v.isUndefined() || v.isNull())
        return {};
    if (v.isString()) {
        if (v.toString() == QLatin1String("synthesize"))
            return SoundSource::synthesize();
        if (v.toString().isEmpty())
            fail(place, QStringLiteral("expected \"%1\" to name a sound file, or \"synthesize\"").arg(key));
        return SoundSource::fromFile(v.toString());
    }
    if (!v.isObject())
        fail(place, QStringLiteral("expected \"%1\" to name a sound file, or \"synthesize\"").arg(key));
    const QJsonObject o = v.toObject();
    if (o.contains(QStringLiteral("file")))
        return SoundSource::fromFile(text(o, QStringLiteral("file"), place, true));
    if (!o.contains(QStringLiteral("synthesize")))
        fail(place, QStringLiteral("expected \"%1\" to hold \"file\" or \"synthesize\"").arg(key));
    const QJsonValue voice = o.value(QStringLiteral("synthesize"));
    if (!voice.isString() && !voice.isBool())
        fail(place, QStringLiteral("expected \"synthesize\" to name a voice, or true"));
    return SoundSource::synthesize(voice.isString() ? voice.toString() : QString(),
                                   text(o, QStringLiteral("text"), place));
}

// Writes the shortest spelling sound() reads back: a bare "synthesize" when both voice and text
// are empty, otherwise an object with true standing for the default voice. None gives Undefined,
// so callers check isSet() before inserting.
QJsonValue soundJson(const SoundSource &s)
{
    switch (s.kind) {
    case SoundSource::Kind::None:
        return QJsonValue(QJsonValue::Undefined);
    case SoundSource::Kind::File:
        return s.file;
    case SoundSource::Kind::Synthesize:
        if (s.voice.isEmpty() && s.text.isEmpty())
            return QStringLiteral("synthesize");
        QJsonObject o{{"synthesize", s.voice.isEmpty() ? QJsonValue(true) : QJsonValue(s.voice)}};
        if (!s.text.isEmpty())
            o.insert(QStringLiteral("text"), s.text);
        return o;
    }
    return {};
}

// `place` is taken by value. It arrives with the topic's number and is switched to the caption
// once the name is read, so only faults before that point name the topic by number.
ProjectTopic topic(const QJsonValue &v, ProjectPlace place)
{
    if (!v.isObject())
        fail(place, QStringLiteral("expected a topic object"));
    const QJsonObject o = v.toObject();
    ProjectTopic t;
    t.name = languageTexts(o.value(QStringLiteral("name")), place, QStringLiteral("name"));
    if (t.caption().isEmpty())
        fail(place, QStringLiteral("expected \"name\", the topic's English name"));
    place.topic = t.caption();
    t.key = text(o, QStringLiteral("key"), place);
    t.symbol = text(o, QStringLiteral("symbol"), place);
    t.photo = text(o, QStringLiteral("photo"), place, true);
    const QJsonValue crop = o.value(QStringLiteral("crop"));
    if (!crop.isUndefined()) {
        // toArray() on a value that is not an array gives an empty array, so reading it before the
        // isArray() check is harmless. The size check rejects lists of any other length.
        const QJsonArray c = crop.toArray();
        if (!crop.isArray() || c.size() != 4)
            fail(place, QStringLiteral("expected \"crop\": [x, y, width, height] in photo pixels"));
        t.crop = QRectF(number(c[0], place, QStringLiteral("a crop x")), number(c[1], place, QStringLiteral("a crop y")),
                        number(c[2], place, QStringLiteral("a crop width")),
                        number(c[3], place, QStringLiteral("a crop height")));
    }
    const QJsonValue markers = o.value(QStringLiteral("markers"));
    if (!markers.isArray())
        fail(place, QStringLiteral("expected \"markers\", a list of markers"));
    // Markers are numbered from 1 in file order, which matches ProjectPlace's 1-based marker. Each
    // marker gets its own copy of the topic's place.
    int n = 0;
    for (const QJsonValue &mv : markers.toArray()) {
        ProjectPlace at = place;
        at.marker = ++n;
        if (!mv.isObject())
            fail(at, QStringLiteral("expected a marker object"));
        const QJsonObject mo = mv.toObject();
        ProjectMarker m;
        const QJsonArray point = mo.value(QStringLiteral("point")).toArray();
        if (!mo.value(QStringLiteral("point")).isArray() || point.size() != 2)
            fail(at, QStringLiteral("expected \"point\": [x, y] on the photo"));
        m.point = QPointF(number(point[0], at, QStringLiteral("a point x")), number(point[1], at, QStringLiteral("a point y")));
        m.sound = sound(mo.value(QStringLiteral("sound")), at, QStringLiteral("sound"));
        m.englishSound = sound(mo.value(QStringLiteral("englishSound")), at, QStringLiteral("englishSound"));
        // Every key other than point, sound and englishSound is stored as a word under that key. A
        // misspelt key therefore becomes a word if its value is a string, and a fault otherwise.
        for (auto it = mo.begin(); it != mo.end(); ++it) {
            if (it.key() == QLatin1String("point") || it.key() == QLatin1String("sound") ||
                it.key() == QLatin1String("englishSound"))
                continue;
            if (!it.value().isString())
                fail(at, QStringLiteral("expected the word \"%1\" to be a text").arg(it.key()));
            m.words.insert(it.key(), it.value().toString());
        }
        t.markers << m;
    }
    return t;
}

QJsonObject topicJson(const ProjectTopic &t)
{
    QJsonObject o;
    // A name that is English only is written as a plain string, the short spelling languageTexts
    // reads as English. Any other set of names, a single non-English one included, is written as
    // an object.
    if (t.name.size() == 1 && t.name.contains(QStringLiteral("en"))) {
        o.insert(QStringLiteral("name"), t.caption());
    } else {
        QJsonObject names;
        for (auto it = t.name.begin(); it != t.name.end(); ++it)
            names.insert(it.key(), it.value());
        o.insert(QStringLiteral("name"), names);
    }
    if (!t.key.isEmpty())
        o.insert(QStringLiteral("key"), t.key);
    if (!t.symbol.isEmpty())
        o.insert(QStringLiteral("symbol"), t.symbol);
    o.insert(QStringLiteral("photo"), t.photo);
    // A null crop (zero width and height) is left out, so the topic reads back without one.
    if (!t.crop.isNull())
        o.insert(QStringLiteral("crop"), QJsonArray{t.crop.x(), t.crop.y(), t.crop.width(), t.crop.height()});
    QJsonArray markers;
    for (const ProjectMarker &m : t.markers) {
        // QJsonObject orders its keys by name, so the insertion order here does not decide the
        // order in the output.
        QJsonObject mo{{"point", QJsonArray{m.point.x(), m.point.y()}}};
        for (auto it = m.words.begin(); it != m.words.end(); ++it)
            mo.insert(it.key(), it.value());
        if (m.sound.isSet())
            mo.insert(QStringLiteral("sound"), soundJson(m.sound));
        if (m.englishSound.isSet())
            mo.insert(QStringLiteral("englishSound"), soundJson(m.englishSound));
        markers.append(mo);
    }
    o.insert(QStringLiteral("markers"), markers);
    return o;
}

int lineOf(const QByteArray &bytes, int offset)
{
    return int(bytes.left(offset).count('\n')) + 1;
}

} // namespace

// Builds "file: parts: problem". An empty topic, a marker of 0 and an empty `what` are skipped.
// With no parts left, the problem follows the file directly, as in `project.json: expected
// "topics", a list of topics`.
QString ProjectPlace::describe(const QString &problem) const
{
    QStringList parts;
    if (!topic.isEmpty())
        parts << QStringLiteral("topic \"%1\"").arg(topic);
    if (marker > 0)
        parts << QStringLiteral("marker %1").arg(marker);
    if (!what.isEmpty())
        parts << what;
    return file + QStringLiteral(": ") + (parts.isEmpty() ? QString() : parts.join(QStringLiteral(", ")) + QStringLiteral(": ")) +
           problem;
}

// An explicit key wins. Otherwise the key is the caption's ASCII letters and digits, e.g. "Living
// room 2" gives "Livingroom2". A caption with none of them gives "Topic".
QString ProjectTopic::groupKey() const
{
    if (!key.isEmpty())
        return key;
    QString made;
    for (const QChar c : caption())
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            made += c;
    return made.isEmpty() ? QStringLiteral("Topic") : made;
}

// Empty and absolute paths pass through unchanged. Any other path is joined to baseDir, the
// directory the project file came from.
QString Project::path(const QString &relative) const
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return relative;
    return QDir(baseDir).filePath(relative);
}

Project ParseProject(const QByteArray &bytes, const QString &fileName, const QString &baseDir)
{
    ProjectPlace place;
    place.file = fileName;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // Syntax errors have no place yet, so they are reported by line and the parser's own message.
    if (error.error != QJsonParseError::NoError)
        throw ProjectError(QStringLiteral("%1, line %2: %3")
                               .arg(fileName)
                               .arg(lineOf(bytes, error.offset))
                               .arg(error.errorString())
                               .toStdString());
    if (!doc.isObject())
        fail(place, QStringLiteral("expected a project object"));
    const QJsonObject root = doc.object();
    if (text(root, QStringLiteral("format"), place, true) != kFormat)
        fail(place, QStringLiteral("expected \"format\": \"%1\"").arg(kFormat));
    const QJsonValue version = root.value(QStringLiteral("version"));
    // The version must be a JSON number equal to kFormatVersion. The same digits written as a
    // string fail.
    if (!version.isDouble() || version.toDouble() != Project::kFormatVersion)
        fail(place, QStringLiteral("expected \"version\": %1 (this program reads version %1)").arg(Project::kFormatVersion));

    Project project;
    project.fileName = fileName;
    project.baseDir = baseDir;
    project.id = text(root, QStringLiteral("id"), place);

    ProjectPlace editionPlace = place;
    editionPlace.what = QStringLiteral("edition");
    // An edition that is not an object reads as an empty object here, but the check that follows
    // rejects it before any field is used.
    const QJsonObject edition = root.value(QStringLiteral("edition")).toObject();
    if (!root.value(QStringLiteral("edition")).isObject())
        fail(editionPlace, QStringLiteral("expected an object with \"learn\" and \"from\""));
    project.edition.learn = text(edition, QStringLiteral("learn"), editionPlace, true);
    project.edition.from = texts(edition, QStringLiteral("from"), editionPlace);
    // Without "from", the edition is taken as learned from English.
    if (project.edition.from.isEmpty())
        project.edition.from = {QStringLiteral("en")};
    project.edition.interface = texts(edition, QStringLiteral("interface"), editionPlace);
    project.edition.title = text(edition, QStringLiteral("title"), editionPlace);
    // Each caption may be a bare string (English) or texts by language. A fault inside one is
    // reported under that caption's key.
    const QJsonValue captions = edition.value(QStringLiteral("captions"));
    if (!captions.isUndefined()) {
        if (!captions.isObject())
            fail(editionPlace, QStringLiteral("expected \"captions\" to be an object of captions"));
        const QJsonObject c = captions.toObject();
        for (auto it = c.begin(); it != c.end(); ++it)
            project.edition.captions.insert(it.key(), languageTexts(it.value(), editionPlace, it.key()));
    }

    ProjectPlace coverPlace = place;
    coverPlace.what = QStringLiteral("cover");
    // The cover is optional. A missing or non-object "cover" reads as empty, giving no picture and
    // no sound, whereas "edition" must be an object.
    const QJsonObject cover = root.value(QStringLiteral("cover")).toObject();
    project.coverPicture = text(cover, QStringLiteral("picture"), coverPlace);
    project.coverSound = sound(cover.value(QStringLiteral("sound")), coverPlace, QStringLiteral("sound"));

    const QJsonValue topics = root.value(QStringLiteral("topics"));
    if (!topics.isArray())
        fail(place, QStringLiteral("expected \"topics\", a list of topics"));
    int n = 0;
    // Until a topic's name is read, its place is its 1-based position, so a topic without a name
    // is reported as topic "2".
    for (const QJsonValue &t : topics.toArray()) {
        ProjectPlace at = place;
        at.topic = QString::number(++n);
        project.topics << topic(t, at);
    }
    const QJsonValue extra = root.value(QStringLiteral("extra"));
    // "extra" holds at most one topic, reported under the place "extra" until its name is read.
    // ProjectJson writes back only the first entry of project.extra.
    if (!extra.isUndefined() && !extra.isNull()) {
        ProjectPlace at = place;
        at.topic = QStringLiteral("extra");
        project.extra << topic(extra, at);
    }
    return project;
}

Project LoadProject(const QString &path)
{
    const QFileInfo info(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ProjectError(QStringLiteral("%1: cannot be read: %2").arg(info.fileName(), file.errorString()).toStdString());
    // The base directory is made absolute, so relative media paths resolve the same whatever the
    // working directory is later.
    return ParseProject(file.readAll(), info.fileName(), info.absolutePath());
}

QByteArray ProjectJson(const Project &project)
{
    QJsonObject root{{"format", kFormat}, {"version", Project::kFormatVersion}};
    if (!project.id.isEmpty())
        root.insert(QStringLiteral("id"), project.id);
    // "from" is always written as a list, even with one item, although the reader also accepts a
    // string.
    QJsonObject edition{{"learn", project.edition.learn},
                        {"from", QJsonArray::fromStringList(project.edition.from)}};
    if (!project.edition.interface.isEmpty())
        edition.insert(QStringLiteral("interface"), QJsonArray::fromStringList(project.edition.interface));
    if (!project.edition.title.isEmpty())
        edition.insert(QStringLiteral("title"), project.edition.title);
    if (!project.edition.captions.isEmpty()) {
        QJsonObject captions;
        for (auto it = project.edition.captions.begin(); it != project.edition.captions.end(); ++it) {
            QJsonObject byLanguage;
            for (auto l = it->begin(); l != it->end(); ++l)
                byLanguage.insert(l.key(), l.value());
            captions.insert(it.key(), byLanguage);
        }
        edition.insert(QStringLiteral("captions"), captions);
    }
    root.insert(QStringLiteral("edition"), edition);
    QJsonObject cover;
    if (!project.coverPicture.isEmpty())
        cover.insert(QStringLiteral("picture"), project.coverPicture);
    if (project.coverSound.isSet())
        cover.insert(QStringLiteral("sound"), soundJson(project.coverSound));
    // The cover object is written even when it is empty, as {}.
    root.insert(QStringLiteral("cover"), cover);
    QJsonArray topics;
    for (const ProjectTopic &t : project.topics)
        topics.append(topicJson(t));
    root.insert(QStringLiteral("topics"), topics);
    if (!project.extra.isEmpty())
        root.insert(QStringLiteral("extra"), topicJson(project.extra.first()));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
