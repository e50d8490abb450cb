#pragma once

#include "authoring/project.h"
#include "studiodocument/project_edit.h"

#include <QImage>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <QUndoStack>

#include <stdexcept>

// A project that cannot be made, opened or saved: the message names the
// file and what went wrong.
struct DocumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The project being edited in the studio: the project and its file, every
// edit as an undoable step, whether it differs from the file, and the
// autosave beside the file that keeps the edits since the last save should
// the studio stop without saving. Photos and recordings are copied into the
// project's folder, so that the folder holds the whole project.
//
// Edits name markers and topics by their index (0-based); an index out of
// range leaves the project as it was.
class StudioDocument : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultAutosaveDelay = 5000; // milliseconds after an edit
    static constexpr const char *kPhotoFolder = "photos";
    static constexpr const char *kRecordingFolder = "recordings";
    static constexpr const char *kSymbolFolder = "symbols";

    explicit StudioDocument(QObject *parent = nullptr);
    ~StudioDocument() override;

    // A new project for `edition` in folder `dir` (made when missing), saved
    // there as project.json at once. Throws DocumentError when the folder
    // holds a project already or cannot be written.
    void create(const QString &dir, const EditionChoice &edition);
    // Opens the project file `path`. Throws ProjectError (the file's faults)
    // or DocumentError.
    void open(const QString &path);
    // Opens the project file `path` with the edits its autosave kept, as one
    // step that Undo takes back to the file. Throws as open().
    void openRecovered(const QString &path);
    // Leaves the project: the autosave goes, since the person chose to
    // keep or drop the edits.
    void close();

    bool isOpen() const { return !path_.isEmpty(); }
    const Project &project() const { return project_; }
    QString filePath() const { return path_; }
    QString folder() const { return project_.baseDir; }
    bool isDirty() const { return !undo_.isClean(); }
    QUndoStack *undoStack() { return &undo_; }

    // Writes the project file atomically and drops the autosave. Throws
    // DocumentError.
    void save();

    // The autosave of project file `path`: a hidden file beside it.
    static QString autosavePath(const QString &path);
    static bool hasAutosave(const QString &path);
    // Drops the autosave of `path`, as when its recovery is declined.
    static void discardAutosave(const QString &path);
    void setAutosaveDelay(int milliseconds) { autosaveTimer_.setInterval(milliseconds); }
    // Writes the autosave now when there are unsaved edits (and removes it
    // when there are none).
    void autosaveNow();

    // Copies a file into the project's `subfolder`, under its own name or the
    // first free "name-2.ext"..., never in place of a file there (see
    // unique_file.h); returns its name relative to the project. A file in
    // the project's folder already is taken where it is. Throws DocumentError.
    QString importFile(const QString &source, const QString &subfolder);
    // Saves `image` as a PNG file in the project's `subfolder`, named after
    // `stem` in the same way; returns its name relative to the project.
    QString importImage(const QImage &image, const QString &subfolder, const QString &stem);

    // The edits.
    void setTitle(const QString &title);
    // A topic named by interface language, which needs its English name:
    // its index, or -1 with the topics full or no English name. Blank
    // names are left out.
    int addTopic(const QMap<QString, QString> &names);
    int addTopic(const QString &englishName);
    // Gives the topic the names given, by language, in one step; its names
    // in other languages, and where a name given is blank, stay.
    void renameTopic(int topic, const QMap<QString, QString> &names);
    void renameTopic(int topic, const QString &englishName);
    void moveTopic(int from, int to);
    void removeTopic(int topic);
    // A new photo for the topic, with the crop that goes with it.
    void setPhoto(int topic, const QString &photo, const QRectF &crop);
    // The topic's symbol: a picture of the project (its name relative to
    // the project), or empty for the one made from the photo.
    void setSymbol(int topic, const QString &symbol);
    // `nudge`: a step of a keyboard move, merged with the steps before it.
    void setCrop(int topic, const QRectF &crop, bool nudge = false);
    // The next marker at `point` (photo pixels), with a synthesised
    // recording until one is chosen; returns its index.
    int addMarker(int topic, QPointF point);
    void moveMarker(int topic, int marker, QPointF point, bool nudge = false);
    void removeMarker(int topic, int marker);
    // Gives the marker at `from` the number `to + 1`; those between follow.
    void renumberMarker(int topic, int from, int to);
    void setWord(int topic, int marker, const QString &key, const QString &text);
    void setSound(int topic, int marker, const SoundSource &sound);

signals:
    // The project changed (an edit, its undoing or redoing, an open);
    // `topic` is the topic it concerns, or -1.
    void changed(int topic);
    void dirtyChanged(bool dirty);
    // The autosave could not be written (the edits are still in the window).
    void autosaveFailed(const QString &message);

private:
    bool validTopic(int topic) const { return topic >= 0 && topic < project_.topics.size(); }
    bool validMarker(int topic, int marker) const
    {
        return validTopic(topic) && marker >= 0 && marker < project_.topics[topic].markers.size();
    }
    void edit(const QString &text, const Project &after, int topic, ProjectEdit::Merge merge = ProjectEdit::kNoMerge,
              const QString &mergeKey = {});
    void apply(const Project &project, int topic);
    void load(const QString &path, const QByteArray *recovered);

    Project project_;
    QString path_;
    QTimer autosaveTimer_;
    QUndoStack undo_;
};
