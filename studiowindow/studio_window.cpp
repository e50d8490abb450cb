/*
 * Main window of the studio: it holds one StudioDocument, shows its current topic in a topic list,
 * crop view, scene preview, word table and voice panel, and runs builds for export and for trying
 * the project in Vocarama. Edits from the controls go to the document, whose changed signal runs
 * refresh(), rebuilding the views from the project. topic_ and marker_ are the current indices,
 * clamped on each refresh; the photo's pixels and previews come from a PreviewRenderer worker,
 * matched by request number. tryIt and askExport refuse to start while job_ holds a build.
 */
#include "studiowindow/studio_window.h"

#include "authoring/edition_plan.h"
#include "authoring/picture_composer.h"
#include "authoring/project_check.h"
#include "authoring/scene_geometry.h"
#include "studio/installation_archive.h"
#include "studio/sound_decoder.h"
#include "studiodocument/unique_file.h"
#include "studiodocument/edition_choices.h"
#include "studiodocument/topic_problems.h"
#include "studiowindow/crop_view.h"
#include "studiowindow/new_project_dialog.h"
#include "studiowindow/preview_renderer.h"
#include "studiowindow/recent_projects.h"
#include "studiowindow/scene_preview.h"
#include "studiowindow/topic_list.h"
#include "studiowindow/voice_panel.h"
#include "studiowindow/word_delegate.h"
#include "studiowindow/word_table.h"
#include "studiowindow/word_table_model.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// Patterns for the open dialog; whether a listed type decodes depends on the Qt image plugins
// present.
const QString kPhotoFilter = QStringLiteral("Photos (*.jpg *.jpeg *.png *.webp *.bmp *.gif *.tif *.tiff *.heic);;All files (*)");

// The size OrientedPictureSize gives from the reader: importPhoto takes an invalid size to mean
// the file is no picture, and refreshScene uses the size before the worker has decoded the pixels.
QSize photoSizeOf(const QString &path)
{
    QImageReader reader(path);
    return OrientedPictureSize(reader);
}

} // namespace

StudioWindow::StudioWindow(StudioPaths paths, QWidget *parent) : QMainWindow(parent), paths_(std::move(paths))
{
    setObjectName(QStringLiteral("studioWindow"));
    setAcceptDrops(true);
    document_ = new StudioDocument(this);
    renderer_ = new PreviewRenderer({}, this);
    vocarama_ = new QProcess(this);
    // The document and renderer exist before the controls; the menus take their undo actions from
    // the document's stack, connectControls uses actions made in makeMenus, and refresh() runs
    // last to set every enabled state.
    makeControls();
    makeMenus();
    connectControls();
    refresh();
    resize(1260, 800);
}

StudioWindow::~StudioWindow()
{
    if (job_)
        job_->cancel();
    delete job_;
    // Vocarama trying the project closes with the studio.
    if (vocarama_->state() != QProcess::NotRunning) {
        // terminate asks the program to close; after three seconds without it, kill ends it.
        vocarama_->terminate();
        if (!vocarama_->waitForFinished(3000))
            vocarama_->kill();
    }
}

void StudioWindow::makeControls()
{
    auto *central = new QSplitter(Qt::Horizontal, this);
    central->setObjectName(QStringLiteral("studioSplitter"));
    // No pane can be collapsed to nothing; the stretch factors below give extra width only to the
    // middle pane with the crop view.
    central->setChildrenCollapsible(false);

    topics = new TopicList(central);
    topics->setMinimumWidth(190);

    auto *middle = new QWidget(central);
    auto *middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    auto *photoTitle = new QLabel(tr("&Photo and crop"), middle);
    cropView = new CropView(middle);
    photoTitle->setBuddy(cropView);
    middleLayout->addWidget(photoTitle);
    middleLayout->addWidget(cropView, 1);
    topicProblems = new QLabel(middle);
    topicProblems->setObjectName(QStringLiteral("topicProblems"));
    topicProblems->setAccessibleName(tr("Topic problems"));
    topicProblems->setWordWrap(true);
    topicProblems->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    middleLayout->addWidget(topicProblems);

    auto *right = new QWidget(central);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto *previewTitle = new QLabel(tr("&Scene (click to place a marker)"), right);
    scenePreview = new ScenePreview(right);
    previewTitle->setBuddy(scenePreview);
    rightLayout->addWidget(previewTitle);
    rightLayout->addWidget(scenePreview);
    auto *wordsTitle = new QLabel(tr("&Words"), right);
    wordTable = new WordTable(right);
    // Owned by the window rather than the table; the refreshes fill it with columns, markers and
    // problems.
    words = new WordTableModel(this);
    wordTable->setModel(words);
    wordDelegate = new WordDelegate(wordTable);
    wordTable->setItemDelegate(wordDelegate);
    wordsTitle->setBuddy(wordTable);
    rightLayout->addWidget(wordsTitle);
    rightLayout->addWidget(wordTable, 1);
    voice = new VoicePanel(right);
    // Starts with no word, as refreshVoice leaves it when no marker is chosen.
    voice->setWord({}, {}, {}, {});
    rightLayout->addWidget(voice);

    central->addWidget(topics);
    central->addWidget(middle);
    central->addWidget(right);
    central->setStretchFactor(0, 0);
    central->setStretchFactor(1, 1);
    central->setStretchFactor(2, 0);
    setCentralWidget(central);

    buildProgress = new QProgressBar(this);
    buildProgress->setObjectName(QStringLiteral("buildProgress"));
    buildProgress->setAccessibleName(tr("Build progress"));
    buildProgress->setMaximumWidth(260);
    // Hidden until startBuild shows them; the finished handler hides them again.
    buildProgress->hide();
    cancelBuildButton = new QPushButton(tr("Cancel Build"), this);
    cancelBuildButton->setObjectName(QStringLiteral("cancelBuildButton"));
    cancelBuildButton->setAccessibleName(tr("Cancel build"));
    cancelBuildButton->hide();
    statusBar()->addPermanentWidget(buildProgress);
    statusBar()->addPermanentWidget(cancelBuildButton);
}

void StudioWindow::makeMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    newAction = file->addAction(tr("&New Project…"), this, &StudioWindow::askNewProject);
    newAction->setShortcut(QKeySequence::New);
    openAction = file->addAction(tr("&Open Project…"), this, &StudioWindow::askOpenProject);
    openAction->setShortcut(QKeySequence::Open);
    recentMenu = file->addMenu(tr("Open &Recent"));
    connect(recentMenu, &QMenu::aboutToShow, this, &StudioWindow::fillRecentMenu);
    saveAction = file->addAction(tr("&Save"), this, [this] { save(); });
    saveAction->setShortcut(QKeySequence::Save);
    file->addSeparator();
    exportFolderAction = file->addAction(tr("&Export to Folder…"), this, [this] { askExport(BuildJob::Output::Directory); });
    exportArchiveAction =
        file->addAction(tr("Export as &Archive…"), this, [this] { askExport(BuildJob::Output::Archive); });
    file->addSeparator();
    QAction *quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    // Made from the document's undo stack, so their enabled state and text follow it without code
    // here.
    undoAction = document_->undoStack()->createUndoAction(this, tr("&Undo"));
    undoAction->setShortcut(QKeySequence::Undo);
    redoAction = document_->undoStack()->createRedoAction(this, tr("&Redo"));
    // Redo answers both Ctrl+Shift+Z and Ctrl+Y.
    redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(undoAction);
    edit->addAction(redoAction);
    edit->addSeparator();
    addMarkerAction = edit->addAction(tr("&Add Marker"), this, [this] {
        // A marker is added at the crop's centre only when there is a crop, and the scene preview
        // takes focus so the arrow keys nudge the new marker at once.
        const QRectF crop = cropOfCurrent();
        if (!crop.isEmpty()) {
            const int added = document_->addMarker(topic_, crop.center());
            setCurrentMarker(added);
            scenePreview->setFocus(Qt::ShortcutFocusReason);
        }
    });
    addMarkerAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    // Acts on marker_; refreshScene and setCurrentMarker disable the action when marker_ is -1.
    removeMarkerAction = edit->addAction(tr("&Remove Marker"), this, [this] { document_->removeMarker(topic_, marker_); });

    QMenu *scene = menuBar()->addMenu(tr("&Scene"));
    importPhotoAction = scene->addAction(tr("&Import Photo…"), this, &StudioWindow::askImportPhoto);
    importPhotoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    pastePhotoAction = scene->addAction(tr("&Paste Photo"), this, &StudioWindow::pastePhoto);
    pastePhotoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));

    tryItAction = menuBar()->addAction(tr("&Try It"), this, &StudioWindow::tryIt);
    tryItAction->setShortcut(QKeySequence(Qt::Key_F5));

    // The actions are found by these names, as controls are.
    newAction->setObjectName(QStringLiteral("newAction"));
    openAction->setObjectName(QStringLiteral("openAction"));
    saveAction->setObjectName(QStringLiteral("saveAction"));
    exportFolderAction->setObjectName(QStringLiteral("exportFolderAction"));
    exportArchiveAction->setObjectName(QStringLiteral("exportArchiveAction"));
    undoAction->setObjectName(QStringLiteral("undoAction"));
    redoAction->setObjectName(QStringLiteral("redoAction"));
    addMarkerAction->setObjectName(QStringLiteral("addMarkerAction"));
    removeMarkerAction->setObjectName(QStringLiteral("removeMarkerAction"));
    importPhotoAction->setObjectName(QStringLiteral("importPhotoAction"));
    pastePhotoAction->setObjectName(QStringLiteral("pastePhotoAction"));
    tryItAction->setObjectName(QStringLiteral("tryItAction"));

    QToolBar *tools = addToolBar(tr("Project"));
    tools->setObjectName(QStringLiteral("projectToolBar"));
    tools->setMovable(false);
    tools->addAction(newAction);
    tools->addAction(openAction);
    tools->addAction(saveAction);
    tools->addSeparator();
    tools->addAction(undoAction);
    tools->addAction(redoAction);
    tools->addSeparator();
    tools->addAction(importPhotoAction);
    tryItButton = new QPushButton(tr("Try It"), tools);
    tryItButton->setObjectName(QStringLiteral("tryItButton"));
    tryItButton->setAccessibleName(tr("Try it in Vocarama"));
    tryItButton->setFocusPolicy(Qt::NoFocus); // F5 is its key
    tools->addWidget(tryItButton);
    connect(tryItButton, &QPushButton::clicked, this, &StudioWindow::tryIt);
}

void StudioWindow::connectControls()
{
    // The document: every change redraws; the dirty state marks the title.
    connect(document_, &StudioDocument::changed, this, [this](int topic) {
        // A change naming a topic makes it current; -1 leaves the current topic, which refresh
        // then clamps.
        if (topic >= 0)
            topic_ = topic;
        refresh();
    });
    connect(document_, &StudioDocument::dirtyChanged, this, [this](bool dirty) {
        setWindowModified(dirty);
        // Save is enabled again on each dirty change while a project is open.
        saveAction->setEnabled(document_->isOpen());
    });
    connect(document_, &StudioDocument::autosaveFailed, this,
            [this](const QString &message) { statusBar()->showMessage(tr("The autosave failed: %1").arg(message)); });

    // The chosen word's sound.
    connect(voice, &VoicePanel::soundChosen, this,
            [this](const SoundSource &sound) { document_->setSound(topic_, marker_, sound); });

    // Topics.
    connect(topics, &TopicList::currentChanged, this, &StudioWindow::setCurrentTopic);
    connect(topics, &TopicList::addRequested, this, [this](const QMap<QString, QString> &names) {
        const int added = document_->addTopic(names);
        // A negative index means the document refused the topic; the selection then stays where it
        // was.
        if (added >= 0)
            setCurrentTopic(added);
    });
    connect(topics, &TopicList::renameRequested, this,
            [this](int topic, const QMap<QString, QString> &names) { document_->renameTopic(topic, names); });
    connect(topics, &TopicList::removeRequested, document_, &StudioDocument::removeTopic);
    connect(topics, &TopicList::moveRequested, document_, &StudioDocument::moveTopic);
    connect(topics, &TopicList::symbolChosen, this, &StudioWindow::chooseSymbol);
    connect(topics, &TopicList::photoSymbolRequested, this,
            [this](int topic) { document_->setSymbol(topic, QString()); });

    // The crop: while it is dragged the preview and the markers follow; a
    // drop or a key is an edit.
    connect(cropView, &CropView::cropChanging, this, [this](const QRectF &crop) {
        // The crop is not stored while it is dragged: the preview gets the dragged crop with the
        // stored markers, and a picture is requested for it.
        if (const ProjectTopic *t = topic()) {
            QVector<QPointF> points;
            for (const ProjectMarker &m : t->markers)
                points << m.point;
            scenePreview->setScene(crop, points, true);
            requestPreview(crop, scenePreview->positions());
        }
    });
    connect(cropView, &CropView::cropEdited, this,
            [this](const QRectF &crop, bool nudge) { document_->setCrop(topic_, crop, nudge); });

    // Markers.
    connect(scenePreview, &ScenePreview::markerPlaced, this, [this](QPointF point) {
        const int added = document_->addMarker(topic_, point);
        setCurrentMarker(added);
    });
    // The dragged point exists only in the scene preview, so its positions() carry it into the
    // request.
    connect(scenePreview, &ScenePreview::markerDragging, this,
            [this](int, QPointF) { requestPreview(cropOfCurrent(), scenePreview->positions()); });
    connect(scenePreview, &ScenePreview::markerMoved, this, [this](int marker, QPointF point, bool nudge) {
        document_->moveMarker(topic_, marker, point, nudge);
    });
    connect(scenePreview, &ScenePreview::markerRemoved, this, [this](int marker) { document_->removeMarker(topic_, marker); });
    connect(scenePreview, &ScenePreview::selectionChanged, this, &StudioWindow::setCurrentMarker);

    // Words.
    connect(words, &WordTableModel::wordEdited, this, [this](int marker, const QString &key, const QString &text) {
        // Typing is over once the edit lands, so the problem check reads the stored text again.
        typingRow_ = -1;
        document_->setWord(topic_, marker, key, text);
        refreshProblems();
    });
    connect(words, &WordTableModel::markerMoveRequested, this, [this](int from, int to) {
        // The model and the table can both ask for renumbering; either way the moved marker stays
        // selected at its new number.
        document_->renumberMarker(topic_, from, to);
        setCurrentMarker(to);
    });
    connect(wordTable, &WordTable::markerMoveRequested, this, [this](int from, int to) {
        document_->renumberMarker(topic_, from, to);
        setCurrentMarker(to);
    });
    connect(wordTable, &WordTable::currentMarkerChanged, this, &StudioWindow::setCurrentMarker);
    connect(wordDelegate, &WordDelegate::typing, this, [this](int row, int column, const QString &text) {
        // A negative column ends the typing preview.
        typingRow_ = column < 0 ? -1 : row;
        typingKey_ = words->keyOf(column);
        typingText_ = text;
        // Problems are checked again on each keystroke, with the typed text put into the project
        // copy refreshProblems checks.
        refreshProblems();
    });

    // The preview's pictures.
    connect(renderer_, &PreviewRenderer::photoLoaded, this,
            [this](const QString &path, const QImage &view, QSize size, const QString &error) {
                // A photo read after the topic moved on to another photo is ignored.
                if (path != photo_)
                    return;
                photoRead_ = error.isEmpty();
                cropView->setPhoto(view, size);
                // The crop is set again now that the view has a photo to frame.
                cropView->setCrop(cropOfCurrent());
                if (!error.isEmpty())
                    statusBar()->showMessage(error);
                // Runs again so the preview follows the read; photo_ is unchanged, so the photo is
                // not requested again.
                refreshScene();
            });
    connect(renderer_, &PreviewRenderer::previewReady, this, [this](int number, const QImage &shown, bool exact) {
        // Pictures older than the one shown, or of numbers no longer recorded, are dropped.
        if (number < shownNumber_ || !requested_.contains(number))
            return;
        shownNumber_ = number;
        // The positions recorded for the request tell the preview which badges the picture already
        // has.
        scenePreview->setPicture(shown, requested_.value(number), exact);
        // Entries below number are erased but number itself stays, since its exact picture may
        // follow the quick one. Example: with 5, 6 and 7 recorded, the quick picture of 6 leaves 6
        // and 7; an exact picture of 5 arriving later is then dropped.
        for (auto it = requested_.begin(); it != requested_.end();)
            it = it.key() < number ? requested_.erase(it) : std::next(it);
    });

    // Builds.
    connect(cancelBuildButton, &QPushButton::clicked, this, [this] {
        if (job_)
            job_->cancel();
    });
}

const ProjectTopic *StudioWindow::topic() const
{
    const Project &p = document_->project();
    // Null when no topic is current or topic_ has run past the end.
    return topic_ >= 0 && topic_ < p.topics.size() ? &p.topics[topic_] : nullptr;
}

QRectF StudioWindow::cropOfCurrent() const
{
    const ProjectTopic *t = topic();
    // Empty without a photo or before its size is known, since CropOf needs the photo's size.
    if (!t || t->photo.isEmpty() || !photoSize_.isValid())
        return {};
    return CropOf(*t, QSizeF(photoSize_));
}

void StudioWindow::setCurrentTopic(int topic)
{
    // Choosing the current topic again keeps the marker and typing state.
    if (topic == topic_)
        return;
    topic_ = topic;
    // The marker and the typing preview belong to the old topic, so both are reset.
    marker_ = -1;
    typingRow_ = -1;
    refresh();
}

void StudioWindow::setCurrentMarker(int marker)
{
    const ProjectTopic *t = topic();
    // Any index outside the current topic's markers means no marker.
    if (!t || marker < 0 || marker >= t->markers.size())
        marker = -1;
    // Returns only when the window, the scene preview and the table all agree, so a call from one
    // of them still updates the other.
    if (marker == marker_ && scenePreview->selected() == marker && wordTable->currentMarker() == marker)
        return;
    marker_ = marker;
    // setSelected returns early for the marker it already has, so its selectionChanged does not
    // call back here in a loop.
    scenePreview->setSelected(marker);
    wordTable->setCurrentMarker(marker);
    removeMarkerAction->setEnabled(marker >= 0);
    refreshVoice();
}

void StudioWindow::refresh()
{
    const Project &p = document_->project();
    const bool open = document_->isOpen();
    // Clamps topic_ after topics are removed: with three topics left, 5 becomes 2; with none it
    // becomes -1.
    if (topic_ >= p.topics.size())
        topic_ = int(p.topics.size()) - 1;
    if (topic_ < 0 && !p.topics.isEmpty())
        topic_ = 0;
    // An untitled edition is named after the project folder.
    const QString title = open ? (p.edition.title.isEmpty() ? QFileInfo(document_->folder()).fileName() : p.edition.title)
                               : QString();
    // [*] is where Qt shows the modified mark that setWindowModified sets.
    setWindowTitle(open ? tr("%1[*] — Vocarama Studio").arg(title) : tr("Vocarama Studio"));
    setWindowModified(document_->isDirty());
    for (QAction *a : {saveAction, exportFolderAction, exportArchiveAction, importPhotoAction, pastePhotoAction, tryItAction})
        a->setEnabled(open);
    // Try It stays disabled while a build runs, even with a project open.
    tryItButton->setEnabled(open && !job_);
    topics->setEnabled(open);
    refreshTopics();
    refreshScene();
}

QIcon StudioWindow::symbolOf(const ProjectTopic &t)
{
    // A topic without a chosen symbol gets one from its photo's crop.
    const QString file = document_->project().path(t.symbol.isEmpty() ? t.photo : t.symbol);
    if (file.isEmpty())
        return {};
    const QFileInfo info(file);
    // The key holds the file, its modification time and the crop, so a changed file or crop makes
    // a new icon while the old one stays cached.
    const QString key = QStringLiteral("%1|%2|%3,%4,%5,%6")
                            .arg(file)
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(t.crop.x())
                            .arg(t.crop.y())
                            .arg(t.crop.width())
                            .arg(t.crop.height());
    if (symbols_.contains(key))
        return symbols_.value(key);
    // A small decoding is enough for 32 pixels (JPEG decodes at an eighth).
    QImageReader reader(file);
    const QSize full = OrientedPictureSize(reader);
    QIcon icon;
    if (full.isValid()) {
        const QSize stored = reader.size();
        // Decodes at most 256 pixels on the longer stored side: 4000 x 3000 gives factor 0.064 and
        // 256 x 192; smaller pictures are not enlarged.
        const double factor = std::min(1.0, 256.0 / std::max(stored.width(), stored.height()));
        reader.setScaledSize(stored * factor);
        const QImage small = reader.read();
        if (!small.isNull()) {
            QImage art = small;
            if (t.symbol.isEmpty()) {
                // s turns photo pixels into decoded ones: a 4000-wide photo read 256 wide gives
                // 0.064, so a crop starting at x 1000 starts at 64.
                const double s = double(small.width()) / full.width();
                const QRectF crop = CropOf(t, QSizeF(full));
                art = small.copy(QRectF(crop.x() * s, crop.y() * s, crop.width() * s, crop.height() * s).toAlignedRect());
            }
            icon = QIcon(QPixmap::fromImage(SymbolFromPicture(art)));
        }
    }
    // An unreadable file is cached too, as an empty icon, until its key changes.
    symbols_.insert(key, icon);
    return icon;
}

void StudioWindow::refreshTopics()
{
    // A topic is named in each language of the interface; an edition the
    // check refuses is named in English until it is mended.
    QStringList languages = {QStringLiteral("en")};
    try {
        // EditionPlan::of throws for an edition the check refuses; English stays then.
        languages = EditionPlan::of(document_->project().edition).interface;
    } catch (const std::exception &) {
    }
    topics->setLanguages(languages);
    QVector<QMap<QString, QString>> names;
    QVector<QIcon> icons;
    QVector<bool> chosen;
    for (const ProjectTopic &t : document_->project().topics) {
        names << t.name;
        icons << symbolOf(t);
        // Marks the topics whose symbol was chosen rather than taken from the photo.
        chosen << !t.symbol.isEmpty();
    }
    topics->setTopics(names, icons, topic_, chosen);
}

void StudioWindow::refreshScene()
{
    const ProjectTopic *t = topic();
    EditionPlan plan;
    // A refused edition leaves the default-constructed plan, whose columns are used instead.
    try {
        plan = EditionPlan::of(document_->project().edition);
    } catch (const std::exception &) {
    }
    const QVector<WordColumn> columns = WordColumns(plan);
    // The columns are reset only when their keys change, so an ordinary refresh leaves the model's
    // columns alone.
    if (columns.size() != words->wordColumns().size() ||
        !std::equal(columns.begin(), columns.end(), words->wordColumns().begin(),
                    [](const WordColumn &a, const WordColumn &b) { return a.key == b.key; }))
        words->setColumns(columns);
    words->setMarkers(t ? t->markers : QVector<ProjectMarker>());
    wordTable->setEnabled(t);
    wordTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    // The photo: its size at once from its header, its pixels from the worker.
    const QString photo = t && !t->photo.isEmpty() ? document_->project().path(t->photo) : QString();
    // A new photo clears the old pictures at once; its size comes from the file now, so the crop
    // and markers are laid out before the worker sends the pixels.
    if (photo != photo_) {
        photo_ = photo;
        photoRead_ = false;
        photoSize_ = photo.isEmpty() ? QSize() : photoSizeOf(photo);
        cropView->setPhoto(QImage(), QSize());
        scenePreview->setPicture(QImage(), {}, false);
        if (!photo.isEmpty())
            renderer_->setPhoto(photo);
    }
    const QRectF crop = cropOfCurrent();
    cropView->setCrop(crop);
    QVector<QPointF> points;
    if (t)
        for (const ProjectMarker &m : t->markers)
            points << m.point;
    // Without a known size the preview shows that there is no photo.
    scenePreview->setScene(crop, points, !photo_.isEmpty() && photoSize_.isValid());
    if (!crop.isEmpty())
        requestPreview(crop, scenePreview->positions());
    // Clamped after a removal: with two markers, a marker_ of 2 becomes 1.
    if (marker_ >= points.size())
        marker_ = int(points.size()) - 1;
    scenePreview->setSelected(marker_);
    wordTable->setCurrentMarker(marker_);
    removeMarkerAction->setEnabled(marker_ >= 0);
    addMarkerAction->setEnabled(!crop.isEmpty());
    refreshProblems();
    refreshVoice();
}

void StudioWindow::requestPreview(const QRectF &crop, const QVector<QPoint> &positions)
{
    // Nothing is requested without a photo or crop, so each recorded number was sent to the
    // renderer.
    if (photo_.isEmpty() || crop.isEmpty())
        return;
    previewNumber_ = renderer_->request(crop, positions);
    // Kept by number for previewReady to pair with the picture.
    requested_.insert(previewNumber_, positions);
}

QString StudioWindow::soundProblem(const QString &path) const
{
    return SoundProblem(path);
}

void StudioWindow::refreshProblems()
{
    const ProjectTopic *t = topic();
    if (!t) {
        words->setProblems({});
        topicProblems->setText(document_->isOpen() ? tr("Add a topic to begin.") : tr("Make a new project or open one."));
        return;
    }
    Project checked = document_->project();
    // The text still being typed is checked as if stored, on a copy of the project, so problems
    // update before the edit lands.
    if (typingRow_ >= 0 && typingRow_ < t->markers.size() && !typingKey_.isEmpty())
        checked.topics[topic_].markers[typingRow_].words[typingKey_] = typingText_;
    const TopicProblems problems = ProblemsOfTopic(checked, topic_, [this](const QString &path) { return soundProblem(path); });
    words->setProblems(problems.markers);
    topicProblems->setText(problems.topic.isEmpty() ? tr("No problems in this topic.") : problems.topic.join(QLatin1Char('\n')));
}

void StudioWindow::refreshVoice()
{
    const ProjectTopic *t = topic();
    if (!t || marker_ < 0 || marker_ >= t->markers.size()) {
        voice->setWord({}, {}, {}, {});
        return;
    }
    EditionPlan plan;
    try {
        plan = EditionPlan::of(document_->project().edition);
    } catch (const std::exception &) {
    }
    const ProjectMarker &m = t->markers[marker_];
    // The spoken form depends on the plan, so a refused edition falls back on the default plan.
    const SpokenForm spoken = SpokenFormOf(plan, m);
    voice->setWord(document_->folder(), m.sound, spoken.voice, spoken.text);
}

void StudioWindow::start(const QString &project)
{
    if (!project.isEmpty()) {
        openProject(project);
        return;
    }
    // Without a given project, opens the newest recent one still present as a file; if none is,
    // the window stays empty.
    for (const QString &path : RecentProjects::list()) {
        if (QFileInfo(path).isFile()) {
            openProject(path);
            return;
        }
    }
}

bool StudioWindow::openProject(const QString &path)
{
    // Reopening the open file skips the save question; another file first needs the current one
    // saved or discarded, and a cancel stops the open.
    if (document_->isOpen() && QFileInfo(path).absoluteFilePath() != document_->filePath() && !maybeSave())
        return false;
    bool recover = false;
    // A leftover autosave holds edits never saved; declining deletes it before the project file is
    // read.
    if (StudioDocument::hasAutosave(path)) {
        QMessageBox ask(QMessageBox::Question, tr("Recover Unsaved Edits"),
                        tr("Vocarama Studio stopped before the edits to %1 were saved. Recover the edits it kept?")
                            .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())),
                        QMessageBox::NoButton, this);
        QPushButton *yes = ask.addButton(tr("&Recover"), QMessageBox::AcceptRole);
        ask.addButton(tr("&Discard"), QMessageBox::DestructiveRole);
        ask.setDefaultButton(yes);
        ask.setObjectName(QStringLiteral("recoveryQuestion"));
        ask.exec();
        recover = ask.clickedButton() == yes;
        if (!recover)
            StudioDocument::discardAutosave(path);
    }
    try {
        // Reset before opening so the next refresh starts at the new project's first topic.
        topic_ = -1;
        marker_ = -1;
        if (recover)
            document_->openRecovered(path);
        else
            document_->open(path);
    } catch (const std::exception &e) {
        // A failed open is reported and not added to the recent list.
        report(tr("Open Project"), QString::fromStdString(e.what()));
        return false;
    }
    RecentProjects::add(path);
    if (recover)
        statusBar()->showMessage(tr("Recovered the unsaved edits; Undo takes them back to the saved project."));
    return true;
}

bool StudioWindow::newProject(const QString &folder, const EditionChoice &edition)
{
    // maybeSave also closes the current project, or returns false if the person cancels.
    if (!maybeSave())
        return false;
    try {
        topic_ = -1;
        marker_ = -1;
        document_->create(folder, edition);
    } catch (const std::exception &e) {
        report(tr("New Project"), QString::fromStdString(e.what()));
        return false;
    }
    // The recent list gets the project file the document made, not the folder that was chosen.
    RecentProjects::add(document_->filePath());
    return true;
}

void StudioWindow::askNewProject()
{
    NewProjectDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        newProject(dialog.folder(), dialog.edition());
}

void StudioWindow::askOpenProject()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Open Project"), QString(), tr("Projects (*.json);;All files (*)"));
    if (!file.isEmpty())
        openProject(file);
}

void StudioWindow::fillRecentMenu()
{
    // Rebuilt each time the menu opens, so it shows the list as stored now; each action opens its
    // path.
    recentMenu->clear();
    for (const QString &path : RecentProjects::list())
        recentMenu->addAction(QDir::toNativeSeparators(path), this, [this, path] { openProject(path); });
    // A disabled placeholder keeps the empty submenu from looking broken.
    if (recentMenu->isEmpty())
        recentMenu->addAction(tr("(none)"))->setEnabled(false);
}

bool StudioWindow::importPhoto(const QString &file)
{
    if (!document_->isOpen())
        return false;
    // Checked before any topic is made, so a file that is no picture leaves the project untouched.
    if (!photoSizeOf(file).isValid()) {
        report(tr("Import Photo"), tr("%1: expected a picture (JPEG, PNG, or another format Qt reads)").arg(file));
        return false;
    }
    if (!topic()) {
        // With no current topic, one is made and named after the file: kitchen.old.jpg gives
        // kitchen.old.
        const int added = document_->addTopic(QFileInfo(file).completeBaseName());
        if (added < 0)
            return false;
        setCurrentTopic(added);
    }
    try {
        const QString name = document_->importFile(file, QString::fromLatin1(StudioDocument::kPhotoFolder));
        // The size is read from the imported copy, and CropOf on a default topic gives the
        // starting crop for it.
        const QSize size = photoSizeOf(document_->project().path(name));
        document_->setPhoto(topic_, name, CropOf(ProjectTopic(), QSizeF(size)));
    } catch (const std::exception &e) {
        report(tr("Import Photo"), QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

bool StudioWindow::importPhotoImage(const QImage &image)
{
    if (!document_->isOpen() || image.isNull())
        return false;
    if (!topic()) {
        // A pasted picture has no file name, so the new topic is numbered: with two topics, Topic
        // 3.
        const int added = document_->addTopic(tr("Topic %1").arg(document_->project().topics.size() + 1));
        if (added < 0)
            return false;
        setCurrentTopic(added);
    }
    try {
        const QString name = document_->importImage(image, QString::fromLatin1(StudioDocument::kPhotoFolder), QStringLiteral("pasted"));
        document_->setPhoto(topic_, name, CropOf(ProjectTopic(), QSizeF(image.size())));
    } catch (const std::exception &e) {
        report(tr("Paste Photo"), QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

bool StudioWindow::chooseSymbol(int topic, const QString &file)
{
    if (!document_->isOpen() || topic < 0 || topic >= document_->project().topics.size())
        return false;
    // Read whole (at most as large as a symbol is drawn from), so that a
    // picture that only begins as one is refused too.
    QImageReader reader(file);
    const QSize size = reader.size();
    // A larger picture is decoded at most 256 on its longer side: 1024 x 512 reads as 256 x 128.
    if (size.isValid() && std::max(size.width(), size.height()) > 256)
        reader.setScaledSize(size.scaled(256, 256, Qt::KeepAspectRatio));
    if (reader.read().isNull()) {
        report(tr("Choose Symbol"), tr("%1: expected a picture (PNG, JPEG, or another format Qt reads)").arg(file));
        return false;
    }
    // A file already in the project's folder is taken where it is; another
    // is copied in beside the person's files, never over one.
    const QDir folder(document_->folder());
    QString name = folder.relativeFilePath(QFileInfo(file).absoluteFilePath());
    // A path leaving the folder starts with ../, and one on another drive stays absolute; either
    // is copied in under kSymbolFolder with the name CopyToUniqueFile picks.
    if (name.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(name)) {
        try {
            const QString copy = CopyToUniqueFile(folder.filePath(QString::fromLatin1(StudioDocument::kSymbolFolder)),
                                                  QFileInfo(file).fileName(), file);
            // Stored by its path relative to the project folder.
            name = folder.relativeFilePath(copy);
        } catch (const std::exception &e) {
            report(tr("Choose Symbol"), QString::fromStdString(e.what()));
            return false;
        }
    }
    document_->setSymbol(topic, name);
    return true;
}

void StudioWindow::askImportPhoto()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Import Photo"), QString(), kPhotoFilter);
    if (!file.isEmpty())
        importPhoto(file);
}

void StudioWindow::pastePhoto()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // A local file on the clipboard is imported as a file in preference to image data; only the
    // first URL is used.
    if (data && data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile())
        importPhoto(data->urls().first().toLocalFile());
    else if (data && data->hasImage())
        importPhotoImage(qvariant_cast<QImage>(data->imageData()));
    else
        statusBar()->showMessage(tr("The clipboard holds no picture."), 5000);
}

void StudioWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepted only while a project is open, so drops on an empty window are refused.
    if (document_->isOpen() && (event->mimeData()->hasUrls() || event->mimeData()->hasImage()))
        event->acceptProposedAction();
}

void StudioWindow::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    // As with pasting, a local file wins over image data and only the first URL counts.
    if (data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile())
        importPhoto(data->urls().first().toLocalFile());
    else if (data->hasImage())
        importPhotoImage(qvariant_cast<QImage>(data->imageData()));
    event->acceptProposedAction();
}

QStringList StudioWindow::projectProblems() const
{
    return CheckProject(document_->project(), [](const QString &path) { return SoundProblem(path); });
}

QString StudioWindow::tryItDirectory() const
{
    // One folder per project file, named by the first 16 hex digits of the SHA-1 of its path, so
    // each try of a project builds into the same folder.
    const QByteArray id = QCryptographicHash::hash(document_->filePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return paths_.cacheDir + QStringLiteral("/try/") + QString::fromLatin1(id);
}

void StudioWindow::tryIt()
{
    // Ignored while a build runs.
    if (!document_->isOpen() || job_)
        return;
    // The parent folder is made first; the build's target is tryItDirectory() itself.
    QDir().mkpath(paths_.cacheDir + QStringLiteral("/try"));
    startBuild(tryItDirectory(), BuildJob::Output::Directory, true);
}

void StudioWindow::askExport(BuildJob::Output output)
{
    if (!document_->isOpen() || job_)
        return;
    QString target;
    if (output == BuildJob::Output::Directory) {
        target = QFileDialog::getExistingDirectory(this, tr("Export to Folder (empty, or an earlier export of this project)"));
    } else {
        // A name without an archive's suffix gets the one of the chosen kind.
        const QString zip = tr("Zip archives (*.zip)"), tarGz = tr("Gzipped tar archives (*.tar.gz)");
        QString chosen = zip;
        target = QFileDialog::getSaveFileName(this, tr("Export as Archive"), QString(),
                                              zip + QStringLiteral(";;") + tarGz, &chosen);
        // A name ArchiveFormatOf does not recognise gets the suffix of the chosen filter: words
        // with the tar filter becomes words.tar.gz.
        if (!target.isEmpty() && !ArchiveFormatOf(target))
            target += chosen == tarGz ? QStringLiteral(".tar.gz") : QStringLiteral(".zip");
    }
    if (!target.isEmpty())
        exportTo(target, output);
}

void StudioWindow::exportTo(const QString &target, BuildJob::Output output)
{
    startBuild(target, output, false);
}

void StudioWindow::startBuild(const QString &target, BuildJob::Output output, bool thenTry)
{
    // Any problem blocks the build: the box shows the first eight, with an ellipsis past them, and
    // lists all of them in its details.
    const QStringList problems = projectProblems();
    if (!problems.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, thenTry ? tr("Try It") : tr("Export"),
                        problems.size() == 1 ? tr("The project cannot be built yet: one problem.")
                                             : tr("The project cannot be built yet: %1 problems.").arg(problems.size()),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("buildProblems"));
        box.setInformativeText(problems.mid(0, 8).join(QLatin1Char('\n')) + (problems.size() > 8 ? QStringLiteral("\n…") : QString()));
        box.setDetailedText(problems.join(QLatin1Char('\n')));
        box.exec();
        // Listeners hear of the refusal with the first problem as the error.
        emit buildFinished(problems.first(), false);
        return;
    }
    tryAfterBuild_ = thenTry;
    // The topic to open is the one current when the build starts, not when it ends.
    tryTopic_ = thenTry && topic() ? topic_ : -1;
    job_ = new BuildJob(document_->project(), paths_, target, output, this);
    // A 0..0 range shows a busy bar until the first progress report sets the real range.
    buildProgress->setRange(0, 0);
    buildProgress->setFormat(tr("Building… %p%"));
    buildProgress->show();
    cancelBuildButton->show();
    tryItButton->setEnabled(false);
    tryItAction->setEnabled(false);
    statusBar()->showMessage(thenTry ? tr("Building the project to try it…") : tr("Exporting…"));
    connect(job_, &BuildJob::progress, this, [this](int done, int total, const QString &what) {
        buildProgress->setRange(0, total);
        buildProgress->setValue(done);
        statusBar()->showMessage(what);
    });
    connect(job_, &BuildJob::finished, this, [this](const QString &error, bool cancelled) {
        // The target is read before the job is scheduled for deletion; deleteLater is used because
        // this runs inside the job's own signal.
        const QString target = job_->target();
        job_->deleteLater();
        job_ = nullptr;
        buildProgress->hide();
        cancelBuildButton->hide();
        tryItButton->setEnabled(document_->isOpen());
        tryItAction->setEnabled(document_->isOpen());
        if (cancelled) {
            statusBar()->showMessage(tr("The build was cancelled."), 5000);
        } else if (!error.isEmpty()) {
            statusBar()->clearMessage();
            report(tr("Build"), error);
        } else if (tryAfterBuild_) {
            // The try before closes: its installation has just been replaced.
            if (vocarama_->state() != QProcess::NotRunning) {
                vocarama_->terminate();
                vocarama_->waitForFinished(3000);
            }
            // Vocarama opens at once at the scene being edited, as if its
            // topic button had been pressed.
            QStringList arguments;
            // Vocarama's topic numbers start at 1, and an index at or past Project::kMaxTopics is
            // not passed: topic_ 2 gives --topic 3.
            if (tryTopic_ >= 0 && tryTopic_ < Project::kMaxTopics)
                arguments << QStringLiteral("--topic") << QString::number(tryTopic_ + 1);
            arguments << target;
            vocarama_->start(paths_.vocaramaProgram, arguments);
            // Waits up to five seconds for the program to start; a failure is reported with the
            // process's error string.
            if (vocarama_->waitForStarted(5000)) {
                statusBar()->showMessage(tr("Vocarama is showing the project."), 5000);
                emit vocaramaStarted(target);
            } else {
                report(tr("Try It"), tr("%1: cannot be started: %2").arg(paths_.vocaramaProgram, vocarama_->errorString()));
            }
        } else {
            statusBar()->showMessage(tr("Exported to %1").arg(QDir::toNativeSeparators(target)), 8000);
        }
        // A cancelled build reports the word cancelled as its error.
        emit buildFinished(cancelled ? tr("cancelled") : error, cancelled);
    });
    job_->start();
}

void StudioWindow::report(const QString &title, const QString &message)
{
    QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("studioMessage"));
    // Modal; the object name lets the box be found as controls are.
    box.exec();
}

bool StudioWindow::save()
{
    try {
        // Any exception from the document's save is reported and gives false, which maybeSave uses
        // to keep the project open.
        document_->save();
        statusBar()->showMessage(tr("Saved %1").arg(QDir::toNativeSeparators(document_->filePath())), 4000);
        return true;
    } catch (const std::exception &e) {
        report(tr("Save"), QString::fromStdString(e.what()));
        return false;
    }
}

bool StudioWindow::maybeSave()
{
    if (!document_->isOpen())
        return true;
    // A project with no unsaved changes is closed without asking.
    if (!document_->isDirty()) {
        document_->close();
        return true;
    }
    // The window title without its [*] mark names the project.
    QMessageBox ask(QMessageBox::Warning, tr("Unsaved Changes"),
                    tr("Save the changes to “%1” before closing?").arg(windowTitle().remove(QStringLiteral("[*]"))),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    ask.setObjectName(QStringLiteral("unsavedQuestion"));
    ask.setDefaultButton(QMessageBox::Save);
    switch (ask.exec()) {
    case QMessageBox::Save:
        if (!save())
            return false;
        document_->close();
        return true;
    case QMessageBox::Discard:
        document_->close();
        return true;
    // Cancel, or closing the box, keeps the project open and stops whatever asked.
    default:
        return false;
    }
}

void StudioWindow::closeEvent(QCloseEvent *event)
{
    if (job_) {
        // A running build is cancelled before the save question, whatever the answer.
        job_->cancel();
    }
    // The window closes only once the project is saved, discarded or had nothing unsaved.
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}
