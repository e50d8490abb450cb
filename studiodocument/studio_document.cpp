/*
 * Holds the open project, the path of its file, an undo stack and a single-shot autosave timer.
 * Each edit copies the project, changes the copy and pushes a ProjectEdit. The push runs redo,
 * which calls apply, which replaces project_ and emits changed(topic). Any change to the stack's
 * position starts the timer if it is idle. autosaveNow then writes a hidden ".<name>.autosave"
 * file beside the project. save writes the project file itself, marks the stack clean and removes
 * the autosave. openRecovered reloads an autosave as one undoable step on top of the saved file.
 */
#include "studiodocument/studio_document.h"

#include "authoring/project_file.h"
#include "studiodocument/atomic_file.h"
#include "studiodocument/unique_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QUuid>

#include <algorithm>

namespace {

// A project file is a few kilobytes; anything near this is no project.
constexpr qint64 kLargestProjectFile = 16 * 1024 * 1024;

// The bytes of a project file (or its autosave): a regular file of a
// project's size. Throws DocumentError naming it.
QByteArray readProjectBytes(const QString &path)
{
    // The checks run in order: the file exists, it is a regular file, and it is no larger than
    // kLargestProjectFile. Only then is it read.
    const QFileInfo info(path);
    if (!info.exists())
        throw DocumentError(QStringLiteral("%1: there is no such file").arg(path).toStdString());
    if (!info.isFile())
        throw DocumentError(QStringLiteral("%1: expected a project file, found a folder or a device").arg(path).toStdString());
    if (info.size() > kLargestProjectFile)
        throw DocumentError(QStringLiteral("%1: expected a project file, found %2 bytes").arg(path).arg(info.size()).toStdString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DocumentError(QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString()).toStdString());
    return file.readAll();
}

// `names` without the spaces around each, and without the blank ones.
QMap<QString, QString> trimmedNames(const QMap<QString, QString> &names)
{
    // For example, {"en": " Kitchen ", "fr": "  "} gives {"en": "Kitchen"}.
    QMap<QString, QString> kept;
    for (auto it = names.begin(); it != names.end(); ++it)
        if (const QString name = it.value().trimmed(); !name.isEmpty())
            kept.insert(it.key(), name);
    return kept;
}

} // namespace

StudioDocument::StudioDocument(QObject *parent) : QObject(parent)
{
    autosaveTimer_.setSingleShot(true);
    autosaveTimer_.setInterval(kDefaultAutosaveDelay);
    connect(&autosaveTimer_, &QTimer::timeout, this, &StudioDocument::autosaveNow);
    // The timer starts only when idle, so autosave runs one delay after the first unsaved change.
    // Later edits do not push it back.
    connect(&undo_, &QUndoStack::indexChanged, this, [this] {
        if (!autosaveTimer_.isActive())
            autosaveTimer_.start();
    });
    // The document is dirty exactly when the undo stack is not at its clean index.
    connect(&undo_, &QUndoStack::cleanChanged, this, [this](bool clean) { emit dirtyChanged(!clean); });
}

StudioDocument::~StudioDocument()
{
    // The stack tells of its clearing as it goes; nothing here listens then.
    undo_.disconnect(this);
}

QString StudioDocument::autosavePath(const QString &path)
{
    const QFileInfo info(path);
    // For example, "/p/project.json" gives "/p/.project.json.autosave".
    return QDir(info.absolutePath()).filePath(QStringLiteral(".%1.autosave").arg(info.fileName()));
}

bool StudioDocument::hasAutosave(const QString &path)
{
    return QFileInfo(autosavePath(path)).isFile();
}

void StudioDocument::discardAutosave(const QString &path)
{
    QFile::remove(autosavePath(path));
}

void StudioDocument::create(const QString &dir, const EditionChoice &edition)
{
    const QString folder = QDir(dir).absolutePath();
    const QString file = QDir(folder).filePath(QStringLiteral("project.json"));
    // An existing project is refused before anything on disc or in memory changes.
    if (QFileInfo::exists(file))
        throw DocumentError(QStringLiteral("%1: a project is there already; open it instead").arg(file).toStdString());
    if (!QDir().mkpath(folder))
        throw DocumentError(QStringLiteral("%1: the folder cannot be made").arg(folder).toStdString());
    Project project;
    project.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    project.edition = edition;
    project.baseDir = folder;
    project.fileName = QStringLiteral("project.json");
    try {
        // The file is written before the open document is closed, so a failed write leaves the
        // current project as it was.
        WriteFileAtomically(file, ProjectJson(project));
    } catch (const FileError &e) {
        throw DocumentError(e.what());
    }
    // close discards the previous project's autosave and undo history before the new project takes
    // their place.
    close();
    project_ = project;
    path_ = file;
    emit changed(-1);
}

void StudioDocument::load(const QString &path, const QByteArray *recovered)
{
    const QFileInfo info(path);
    const QString absolute = info.absoluteFilePath();
    Project saved, edited;
    bool savedRead = true;
    try {
        // If the saved file is unreadable or does not parse, the error is rethrown unless
        // recovered bytes are given. In that case loading goes on from those bytes alone.
        saved = ParseProject(readProjectBytes(absolute), info.fileName(), info.absolutePath());
    } catch (...) {
        if (!recovered)
            throw;
        savedRead = false;
    }
    // Both parses happen before any state changes, so a throw from either leaves the open document
    // untouched.
    if (recovered)
        edited = ParseProject(*recovered, info.fileName(), info.absolutePath());
    autosaveTimer_.stop();
    undo_.clear();
    path_ = absolute;
    // A studio stopped while it wrote leaves its unfinished file beside.
    RemoveStoppedWrites(absolute);
    // Temporary files left beside the autosave are cleared as well as those beside the project
    // file.
    RemoveStoppedWrites(autosavePath(absolute));
    if (!recovered) {
        project_ = saved;
        emit changed(-1);
        return;
    }
    // The recovered edits are one step on top of the file, or, when the
    // file itself is lost, the project with nothing saved to go back to.
    project_ = savedRead ? saved : edited;
    emit changed(-1);
    // Pushing the recovered project as an edit leaves the stack one step past clean. Undo then
    // returns to the saved file, and the document shows as dirty.
    if (savedRead)
        edit(tr("Recovered edits"), edited, -1);
    else
        undo_.resetClean();
    // The timer is started here because resetClean does not move the stack's index, and only an
    // index change would start it.
    autosaveTimer_.start();
}

void StudioDocument::open(const QString &path)
{
    load(path, nullptr);
}

void StudioDocument::openRecovered(const QString &path)
{
    // A missing or unreadable autosave throws here, before load changes anything.
    const QByteArray autosaved = readProjectBytes(autosavePath(path));
    load(path, &autosaved);
}

void StudioDocument::close()
{
    autosaveTimer_.stop();
    // Closing drops unsaved edits together with their autosave.
    if (!path_.isEmpty())
        discardAutosave(path_);
    undo_.clear();
    path_.clear();
    project_ = Project();
    emit changed(-1);
}

void StudioDocument::save()
{
    // Saving with no document open does nothing and throws nothing.
    if (!isOpen())
        return;
    try {
        WriteFileAtomically(path_, ProjectJson(project_));
    } catch (const FileError &e) {
        throw DocumentError(e.what());
    }
    // The stack is marked clean only after a successful write. A failed save leaves the document
    // dirty and keeps its autosave.
    undo_.setClean();
    autosaveTimer_.stop();
    discardAutosave(path_);
}

void StudioDocument::autosaveNow()
{
    autosaveTimer_.stop();
    if (!isOpen())
        return;
    // When undo has brought the project back to its saved state, a leftover autosave is removed
    // rather than rewritten.
    if (!isDirty()) {
        discardAutosave(path_);
        return;
    }
    try {
        WriteFileAtomically(autosavePath(path_), ProjectJson(project_));
    } catch (const FileError &e) {
        // This runs from the timer, where a throw would have no caller to catch it, so failure is
        // reported by signal instead.
        emit autosaveFailed(QString::fromStdString(e.what()));
    }
}

QString StudioDocument::importFile(const QString &source, const QString &subfolder)
{
    const QDir base(folder());
    // A file already in the project's folder is taken where it is.
    const QString relative = base.relativeFilePath(QFileInfo(source).absoluteFilePath());
    // relativeFilePath begins with "../" for a file outside the folder, or stays absolute when no
    // relative path exists. For example, with the folder /p, "/p/photos/a.jpg" is kept as
    // "photos/a.jpg", while "/home/x/a.jpg" is copied into the subfolder.
    if (!relative.startsWith(QLatin1String("../")) && !QDir::isAbsolutePath(relative) && QFileInfo(source).isFile())
        return relative;
    try {
        const QString copy = CopyToUniqueFile(base.filePath(subfolder), QFileInfo(source).fileName(), source);
        // The copy may be given a different name from the source, so the returned path uses the
        // name CopyToUniqueFile actually wrote.
        return subfolder + QLatin1Char('/') + QFileInfo(copy).fileName();
    } catch (const UniqueFileError &e) {
        throw DocumentError(e.what());
    }
}

QString StudioDocument::importImage(const QImage &image, const QString &subfolder, const QString &stem)
{
    const QString dir = QDir(folder()).filePath(subfolder);
    QByteArray png;
    {
        // The picture is encoded in memory first, so an encoding failure leaves no file on disc.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            throw DocumentError(QStringLiteral("%1.png: the picture cannot be written as PNG").arg(stem).toStdString());
    }
    try {
        return subfolder + QLatin1Char('/') + QFileInfo(WriteUniqueFile(dir, stem + QStringLiteral(".png"), png)).fileName();
    } catch (const UniqueFileError &e) {
        throw DocumentError(e.what());
    }
}

// Undo and redo reach the project only through this method.
void StudioDocument::apply(const Project &project, int topic)
{
    project_ = project;
    emit changed(topic);
}

void StudioDocument::edit(const QString &text, const Project &after, int topic, ProjectEdit::Merge merge,
                          const QString &mergeKey)
{
    // QUndoStack::push calls redo, so `after` takes effect at once. The current project_ becomes
    // the before state.
    undo_.push(new ProjectEdit(text, project_, after, topic, [this](const Project &p, int t) { apply(p, t); }, merge,
                               mergeKey));
}

void StudioDocument::setTitle(const QString &title)
{
    // An unchanged title pushes no step, so the undo list holds no empty entries.
    if (!isOpen() || title == project_.edition.title)
        return;
    Project p = project_;
    p.edition.title = title;
    edit(tr("Title"), p, -1);
}

int StudioDocument::addTopic(const QMap<QString, QString> &names)
{
    const QMap<QString, QString> kept = trimmedNames(names);
    // Returns -1 when no document is open, when the topic limit is reached, or when no English
    // name remains after trimming. Otherwise it returns the new topic's index, which is the last
    // one.
    if (!isOpen() || project_.topics.size() >= Project::kMaxTopics || !kept.contains(QStringLiteral("en")))
        return -1;
    Project p = project_;
    ProjectTopic topic;
    topic.name = kept;
    p.topics << topic;
    const int index = int(p.topics.size()) - 1;
    edit(tr("Add topic \"%1\"").arg(kept.value(QStringLiteral("en"))), p, index);
    return index;
}

int StudioDocument::addTopic(const QString &englishName)
{
    return addTopic(QMap<QString, QString>{{QStringLiteral("en"), englishName}});
}

void StudioDocument::renameTopic(int topic, const QMap<QString, QString> &names)
{
    if (!validTopic(topic))
        return;
    Project p = project_;
    const QMap<QString, QString> kept = trimmedNames(names);
    // Names are merged rather than replaced: given keys overwrite their entries, other languages
    // keep theirs, and blank names remove nothing.
    for (auto it = kept.begin(); it != kept.end(); ++it)
        p.topics[topic].name.insert(it.key(), it.value());
    if (p.topics[topic].name == project_.topics[topic].name)
        return;
    edit(tr("Rename topic"), p, topic);
}

void StudioDocument::renameTopic(int topic, const QString &englishName)
{
    renameTopic(topic, QMap<QString, QString>{{QStringLiteral("en"), englishName}});
}

void StudioDocument::moveTopic(int from, int to)
{
    if (!validTopic(from) || !validTopic(to) || from == to)
        return;
    Project p = project_;
    p.topics.move(from, to);
    edit(tr("Move topic"), p, to);
}

void StudioDocument::removeTopic(int topic)
{
    if (!validTopic(topic))
        return;
    Project p = project_;
    const QString name = p.topics[topic].caption();
    p.topics.removeAt(topic);
    // Afterwards the views show the topic that now holds this index, or the last topic. For
    // example, removing topic 2 of 3 shows topic 1. Removing the only topic gives 0 - 1 = -1,
    // meaning no topic.
    edit(tr("Remove topic \"%1\"").arg(name), p, std::min(topic, int(p.topics.size()) - 1));
}

void StudioDocument::setPhoto(int topic, const QString &photo, const QRectF &crop)
{
    if (!validTopic(topic))
        return;
    Project p = project_;
    p.topics[topic].photo = photo;
    p.topics[topic].crop = crop;
    edit(tr("Photo"), p, topic);
}

void StudioDocument::setSymbol(int topic, const QString &symbol)
{
    if (!validTopic(topic) || project_.topics[topic].symbol == symbol)
        return;
    Project p = project_;
    p.topics[topic].symbol = symbol;
    // An empty symbol gets its own label in the undo list.
    edit(symbol.isEmpty() ? tr("Symbol from the photo") : tr("Symbol"), p, topic);
}

void StudioDocument::setCrop(int topic, const QRectF &crop, bool nudge)
{
    if (!validTopic(topic) || project_.topics[topic].crop == crop)
        return;
    Project p = project_;
    p.topics[topic].crop = crop;
    // The key is the topic's index, so nudges of one topic's crop merge, while nudges on different
    // topics stay separate steps.
    edit(tr("Crop"), p, topic, nudge ? ProjectEdit::kCropNudge : ProjectEdit::kNoMerge, QString::number(topic));
}

int StudioDocument::addMarker(int topic, QPointF point)
{
    if (!validTopic(topic))
        return -1;
    Project p = project_;
    ProjectMarker marker;
    marker.point = point;
    // A new marker starts with a synthesised recording. Its index counts from 0, while the undo
    // label counts from 1.
    marker.sound = SoundSource::synthesize();
    p.topics[topic].markers << marker;
    const int index = int(p.topics[topic].markers.size()) - 1;
    edit(tr("Add marker %1").arg(index + 1), p, topic);
    return index;
}

void StudioDocument::moveMarker(int topic, int marker, QPointF point, bool nudge)
{
    if (!validMarker(topic, marker) || project_.topics[topic].markers[marker].point == point)
        return;
    Project p = project_;
    p.topics[topic].markers[marker].point = point;
    // The key holds the topic and the marker, for example "2/0", so only nudges of the same marker
    // merge.
    edit(tr("Move marker %1").arg(marker + 1), p, topic, nudge ? ProjectEdit::kMarkerNudge : ProjectEdit::kNoMerge,
         QStringLiteral("%1/%2").arg(topic).arg(marker));
}

void StudioDocument::removeMarker(int topic, int marker)
{
    if (!validMarker(topic, marker))
        return;
    Project p = project_;
    p.topics[topic].markers.removeAt(marker);
    edit(tr("Remove marker %1").arg(marker + 1), p, topic);
}

void StudioDocument::renumberMarker(int topic, int from, int to)
{
    if (!validMarker(topic, from) || !validMarker(topic, to) || from == to)
        return;
    Project p = project_;
    // move shifts the markers in between by one, so each of them is renumbered too.
    p.topics[topic].markers.move(from, to);
    edit(tr("Renumber marker %1 as %2").arg(from + 1).arg(to + 1), p, topic);
}

void StudioDocument::setWord(int topic, int marker, const QString &key, const QString &text)
{
    if (!validMarker(topic, marker) || project_.topics[topic].markers[marker].word(key) == text)
        return;
    Project p = project_;
    QMap<QString, QString> &words = p.topics[topic].markers[marker].words;
    // Empty text removes the key instead of storing an empty word. The comparison through
    // word(key) makes clearing an absent word push no step.
    if (text.isEmpty())
        words.remove(key);
    else
        words[key] = text;
    edit(tr("Word of marker %1").arg(marker + 1), p, topic);
}

void StudioDocument::setSound(int topic, int marker, const SoundSource &sound)
{
    // An unchanged recording pushes no step.
    if (!validMarker(topic, marker) || project_.topics[topic].markers[marker].sound == sound)
        return;
    Project p = project_;
    p.topics[topic].markers[marker].sound = sound;
    edit(tr("Recording of marker %1").arg(marker + 1), p, topic);
}
