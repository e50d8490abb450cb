#pragma once

#include "studiodocument/studio_document.h"
#include "studiowindow/build_job.h"

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <QSize>

class CropView;
class PreviewRenderer;
class QAction;
class QLabel;
class QMenu;
class QProcess;
class QProgressBar;
class QPushButton;
class ScenePreview;
class TopicList;
class VoicePanel;
class WordDelegate;
class WordTable;
class WordTableModel;

// Vocarama Studio's window: a project's topics, the scene of the chosen one
// (its photo with the crop frame, and the preview with its markers as the
// learner will see them), the words of its markers with the problems the
// check finds in each, the voice of the chosen word, Try it and Export. It
// owns the document and every control, and connects them here alone: the
// controls ask for edits, the document makes them, and every change of the
// document (an edit, Undo, Redo) redraws what it concerns.
class StudioWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit StudioWindow(StudioPaths paths, QWidget *parent = nullptr);
    ~StudioWindow() override;

    // Opens `project` (or, without one, the project opened last), offering
    // what an autosave kept when the studio stopped before saving it.
    void start(const QString &project = {});
    // Opens a project file, offering its autosave's edits when there are.
    bool openProject(const QString &path);
    // Makes a new project in `folder` and opens it.
    bool newProject(const QString &folder, const EditionChoice &edition);
    // Imports a photo for the chosen topic (a new topic when there is none).
    bool importPhoto(const QString &file);
    bool importPhotoImage(const QImage &image);
    // Gives topic `topic` the picture `file` as its symbol, copied into the
    // project's folder unless it is there already; a file Qt cannot read as
    // a picture is refused with a message that names it.
    bool chooseSymbol(int topic, const QString &file);

    StudioDocument &document() { return *document_; }
    int currentTopic() const { return topic_; }
    int currentMarker() const { return marker_; }
    void setCurrentTopic(int topic);
    void setCurrentMarker(int marker);
    // The whole project's faults, as `vocarama-studio check` tells them.
    QStringList projectProblems() const;
    // The installation directory Try it builds into.
    QString tryItDirectory() const;

    // Try it: builds into the private installation and starts Vocarama on it,
    // at the scene of the topic chosen now (at its cover when none is).
    void tryIt();
    void exportTo(const QString &target, BuildJob::Output output);

signals:
    // A build of Try it or Export ended (`error` empty when it succeeded).
    void buildFinished(const QString &error, bool cancelled);
    // Vocarama was started on the installation Try it built.
    void vocaramaStarted(const QString &directory);

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void makeControls();
    void makeMenus();
    void connectControls();
    void refresh();
    void refreshTopics();
    void refreshScene();
    void refreshProblems();
    void refreshVoice();
    void requestPreview(const QRectF &crop, const QVector<QPoint> &positions);
    QIcon symbolOf(const ProjectTopic &topic);
    QRectF cropOfCurrent() const;
    const ProjectTopic *topic() const;
    bool maybeSave();
    bool save();
    void askNewProject();
    void askOpenProject();
    void askImportPhoto();
    void pastePhoto();
    void askExport(BuildJob::Output output);
    void startBuild(const QString &target, BuildJob::Output output, bool thenTry);
    void fillRecentMenu();
    void report(const QString &title, const QString &message);
    QString soundProblem(const QString &path) const;

    StudioPaths paths_;
    StudioDocument *document_ = nullptr;
    PreviewRenderer *renderer_ = nullptr;
    int topic_ = -1;
    int marker_ = -1;
    // The photo of the chosen topic: its file, its size as shown, and
    // whether its pixels have come.
    QString photo_;
    QSize photoSize_;
    bool photoRead_ = false;
    // The preview: the newest request, the positions of recent ones, the
    // one shown.
    int previewNumber_ = 0;
    int shownNumber_ = 0;
    QHash<int, QVector<QPoint>> requested_;
    // A word being typed (row, column, text), checked before it is committed.
    int typingRow_ = -1;
    QString typingKey_;
    QString typingText_;
    QHash<QString, QIcon> symbols_;
    QPointer<BuildJob> job_;
    bool tryAfterBuild_ = false;
    // The topic chosen when Try it was asked for (the build's project is the
    // one of that moment), or -1.
    int tryTopic_ = -1;
    QProcess *vocarama_ = nullptr;

    TopicList *topics = nullptr;              // the topics and their buttons
    CropView *cropView = nullptr;             // the photo and the crop frame
    ScenePreview *scenePreview = nullptr;     // the scene as shown, with its markers
    WordTable *wordTable = nullptr;           // the words of the markers
    WordTableModel *words = nullptr;          // the rows of the word table
    WordDelegate *wordDelegate = nullptr;     // tells the typing in the word table
    QLabel *topicProblems = nullptr;          // the chosen topic's own problems
    VoicePanel *voice = nullptr;              // the chosen word's recording
    QPushButton *tryItButton = nullptr;       // builds and starts Vocarama on the project
    QProgressBar *buildProgress = nullptr;    // how far a build has come
    QPushButton *cancelBuildButton = nullptr; // stops the build
    QAction *newAction = nullptr;
    QAction *openAction = nullptr;
    QMenu *recentMenu = nullptr;
    QAction *saveAction = nullptr;
    QAction *exportFolderAction = nullptr;
    QAction *exportArchiveAction = nullptr;
    QAction *undoAction = nullptr;
    QAction *redoAction = nullptr;
    QAction *importPhotoAction = nullptr;
    QAction *pastePhotoAction = nullptr;
    QAction *addMarkerAction = nullptr;
    QAction *removeMarkerAction = nullptr;
    QAction *tryItAction = nullptr;
};
