#include "scene/face_form.h"

#include "context/app_context.h"
#include "core/text_input.h"
#include "platform/font_sizes.h"
#include "core/media_player.h"
#include "platform/message_service.h"
#include "platform/painter_canvas.h"
#include "platform/screen_info.h"
#include "scene/coords_reader.h"
#include "scene/highlight_frame.h"
#include "scene/marker_keys.h"
#include "scene/marker_label.h"
#include "widgets/picture_box.h"
#include "scene/scene_accessibility.h"
#include "scene/scene_paths.h"
#include "scene/scene_picture.h"
#include "scene/word_display.h"
#include "widgets/edit_box.h"
#include "widgets/toolkit_picture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

const QString kCycle = QStringLiteral("Cycle");
const QString kStop = QStringLiteral("Stop");
// The fonts of the markers and the word display are prepared this long after
// the window is built: before anyone can open a scene, and after the main
// window has appeared (preparing them earlier would hold it up).
constexpr int kPrepareDelay = 100;

// A read-only box of the word display, which tells a screen reader the word
// rather than the bytes its font draws; its height follows its font.
EditBox *makeOutput(QWidget *parent, const char *name, QRect geometry)
{
    auto *edit = new EditBox(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    edit->setReadOnly(true);
    edit->setFont(fontByCharHeight(QStringLiteral("MS Serif"), 19, true));
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    edit->setPalette(pal);
    return edit;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, QRect geometry, const QIcon &icon)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setIcon(icon);
    button->setIconSize(QSize(14, 14));
    // The window's system face is drawn at the one size it has.
    button->setFont(fontByCharHeight(QStringLiteral("System"), 13, true));
    return button;
}

} // namespace

TFaceForm::TFaceForm(AppContext &context, QWidget *parent, ControlsMade controls)
    // A single fixed border: a title bar that shows the caption and moves the
    // window, no buttons on it, and a size the learner cannot change.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), context_(context)
{
    setObjectName(QStringLiteral("FaceForm"));
    installSceneAccessibility();
    setWindowTitle(QStringLiteral("Vocarama - Scene"));
    setFixedSize(kWidth, kHeight);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TFaceForm::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(ScenePlayback::kCycleStepMs);
    connect(Timer2, &QTimer::timeout, this, &TFaceForm::Timer2Timer);
    markerKeys_ = new MarkerKeys(this, [this] { return std::clamp(context_.scene.SceneWordCount, 0, kMaxRegions); });
    connect(markerKeys_, &MarkerKeys::typed, this, [this](int region) {
        if (marker(region))
            LabelsClick(region);
    });

    if (context_.services.makeMediaPlayer)
        MediaPlayer1 = context_.services.makeMediaPlayer();
    playback_ = std::make_unique<ScenePlayback>(MediaPlayer1.get(), context_.scene, playbackView(),
                                                [&context](std::string_view name) { return context.resolve(name); });

    controls_.atCreation(controls);
    FormCreate();
}

TFaceForm::~TFaceForm() = default;

void TFaceForm::createControls()
{
    BigPanel = new QFrame(this);
    BigPanel->setObjectName(QStringLiteral("BigPanel"));
    BigPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    BigPanel->setLineWidth(2);
    BigPanel->setGeometry(0, 0, kWidth, kHeight);

    Image1 = new PictureBox(BigPanel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(2, 2, 618, 315);
    connect(Image1, &PictureBox::mouseMoved, this, &TFaceForm::Image1MouseMove);

    Bevel1 = new HighlightFrame(BigPanel);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->hide();

    Panel1 = new QFrame(BigPanel);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(2, 317, 618, 124);

    PanImage = new PictureBox(Panel1);
    PanImage->setObjectName(QStringLiteral("PanImage"));
    PanImage->setGeometry(5, 5, 608, 114);
    panCanvas_ = std::make_unique<PainterCanvas>(PanImage->canvas());

    EnglishOutput = makeOutput(Panel1, "EnglishOutput", WordDisplay::kEnglishBox);
    ForeignOutput = makeOutput(Panel1, "ForeignOutput", WordDisplay::kForeignBox);
    MiddleOutput = makeOutput(Panel1, "MiddleOutput", WordDisplay::kMiddleBox);
    MiddleOutput->hide();
    englishBox_ = std::make_unique<LineEditBox>(EnglishOutput);
    middleBox_ = std::make_unique<LineEditBox>(MiddleOutput);
    foreignBox_ = std::make_unique<LineEditBox>(ForeignOutput);
    EnglishOutput->setAccessibleName(QStringLiteral("English word"));
    ForeignOutput->setAccessibleName(QStringLiteral("Foreign word"));
    MiddleOutput->setAccessibleName(QStringLiteral("Pinyin"));

    BitBtn1 = makeButton(Panel1, "BitBtn1", QStringLiteral("Repeat"), {526, 1, 92, 24},
                         toolkitIcon(this, QStyle::SP_BrowserReload, "refresh", 24));
    BitBtn2 = makeButton(Panel1, "BitBtn2", kCycle, {526, 24, 92, 25},
                         toolkitIcon(this, QStyle::SP_MediaPlay, "media-play", 16));
    BitBtn3 = makeButton(Panel1, "BitBtn3", QStringLiteral("Quiz"), {526, 48, 92, 25},
                         toolkitIcon(this, QStyle::SP_DialogHelpButton, "standardbutton-help", 16));
    BitBtn4 = makeButton(Panel1, "BitBtn4", QStringLiteral("Contents"), {526, 72, 92, 25},
                         toolkitIcon(this, QStyle::SP_ArrowBack, "left", 16));
    BitBtn5 = makeButton(Panel1, "BitBtn5", QStringLiteral("Exit"), {526, 96, 92, 25},
                         toolkitIcon(this, QStyle::SP_DialogCloseButton, "standardbutton-close", 16));
    connect(BitBtn1, &QPushButton::clicked, this, &TFaceForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFaceForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFaceForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFaceForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFaceForm::BitBtn5Click);
    QWidget::setTabOrder(BitBtn5, BitBtn4);
    QWidget::setTabOrder(BitBtn4, BitBtn2);
    QWidget::setTabOrder(BitBtn2, BitBtn1);
    QWidget::setTabOrder(BitBtn1, BitBtn3);
    QWidget::setTabOrder(BitBtn3, EnglishOutput);
    QWidget::setTabOrder(EnglishOutput, ForeignOutput);
    QWidget::setTabOrder(ForeignOutput, MiddleOutput);
    // The word boxes only show the word: Tab passes them by.
    for (EditBox *box : {EnglishOutput, ForeignOutput, MiddleOutput})
        box->setFocusPolicy(Qt::NoFocus);

    // The window's face, set once its controls are made: each of those that
    // shows text has a face of its own, so none lays its text out twice.
    setFont(fontByCharHeight(QStringLiteral("System"), 21, true));

    // The fonts and pictures of the first showing are found a moment after
    // the controls are made, when the program is idle.
    QTimer::singleShot(kPrepareDelay, this, &TFaceForm::prepareFonts);
}

void TFaceForm::FormCreate()
{
    centreOnScreen(*this);
    if (context_.services.soundDeviceWorks && !context_.services.soundDeviceWorks())
        context_.messages().showInformation(QStringLiteral("Information"),
                                            QStringLiteral("Error in opening sound device."));
}

void TFaceForm::prepareFonts()
{
    // The markers' font and pictures, and the fonts of the word display for
    // this edition's script, found now rather than at the first showing or
    // press.
    MarkerLabel::preparePictures(kMaxRegions, devicePixelRatioF());
    makeWordDisplay()->prepareFonts();
}

EdgeRect TFaceForm::panelRect() const
{
    return display_ ? display_->panelRect() : EdgeRect{};
}

// ---------------------------------------------------------------- showing

void TFaceForm::setVisible(bool visible)
{
    // The scene is built each time the window goes from hidden to shown,
    // once the window system has it (so that messages and the picture appear
    // over a window that is there).
    const bool showing = visible && isHidden();
    if (showing)
        makeControls();
    QWidget::setVisible(visible);
    if (showing)
        FormShow();
}

void TFaceForm::openTopic(const SceneHandOver &scene)
{
    makeControls();
    if (isVisible())
        BitBtn4Click();
    TopicNo = scene.topicNo;
    UnitDir = scene.unitDir;
    if (scene.currentTopic)
        CurrentTopic = *scene.currentTopic;
    bringToFront(*this);
}

void TFaceForm::FormShow()
{
    markerKeys_->reset();
    arrangeForLanguage();
    buildPaths();
    playback_->startScene(SceneSoundFile.str());
    try {
        const Vx1Top &top = context_.top;
        const Edition &edition = context_.edition;
        ReadCoords(TextInput(context_.resolve(CoordFileName), CoordFileName),
                   SceneWordSource::of(edition, top.Grid, top.SectionStart, CurrentTopic, top.TransLang),
                   context_.scene);
        createMarkers();
        playback_->openRecording();
        DrawScenePicture(context_.resolve(ScenePictureFile), ScenePictureFile,
                         ChooseScenePicturePath(edition, UnitDir.view(), top.ColourDepth), Image1->canvas());
        Image1->update();
    } catch (const std::exception &error) {
        showError(error.what());
    }
}

std::unique_ptr<WordDisplay> TFaceForm::makeWordDisplay() const
{
    const WordDisplayControls controls{Panel1,
                                       PanImage,
                                       EnglishOutput,
                                       ForeignOutput,
                                       MiddleOutput,
                                       {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5},
                                       {*englishBox_, *middleBox_, *foreignBox_},
                                       *panCanvas_};
    return ::makeWordDisplay(context_.edition.sceneScript(context_.top.TransLang), controls,
                             {UnitDir.view(), TopicNo.view()});
}

void TFaceForm::arrangeForLanguage()
{
    // The display is chosen once a showing, for the translation the scene's
    // words are read in.
    display_ = makeWordDisplay();
    display_->arrange();
    const std::string_view language = context_.edition.foreignLanguageName(context_.top.TransLang);
    ForeignOutput->setAccessibleName(QLatin1String(language.data(), static_cast<qsizetype>(language.size())) +
                                     QStringLiteral(" word"));
}

void TFaceForm::buildPaths()
{
    const Vx1Basic &basic = context_.basic;
    ScenePaths paths = scenePathsFor(basic.LangKey, UnitDir, TopicNo, basic.DiscFound, basic.DiscDrive);
    CoordFileName = std::move(paths.coordinates);
    SceneSoundFile = paths.sound;
    ScenePictureFile = std::move(paths.picture);
}

void TFaceForm::createMarkers()
{
    markers_.make(context_.scene, BigPanel, size(), BitBtn3, [this](MarkerLabel *label) {
        connect(label, &MarkerLabel::pressed, this, &TFaceForm::LabelsClick);
        connect(label, &MarkerLabel::moved, this, &TFaceForm::LabelsMouseMove);
        connect(label, &MarkerLabel::released, this, &TFaceForm::LabelsUpClick);
    });
}

// ---------------------------------------------------------------- closing

void TFaceForm::closeEvent(QCloseEvent *event)
{
    // A window closed before it was ever shown has nothing to end.
    if (controls_.made())
        FormClose();
    QWidget::closeEvent(event);
}

void TFaceForm::FormClose()
{
    playback_->close();
    markers_.clear();
}

// ---------------------------------------------------------------- words and markers

void TFaceForm::ShowWord(int region)
{
    if (region < 1 || region > kMaxRegions || !display_)
        return;
    const SceneTables &scene = context_.scene;
    display_->show(
        {scene.SceneEnglish[region].view(), scene.SceneForeign[region].view(), scene.SceneScript[region].view()});
}

void TFaceForm::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key < Qt::Key_0 || key > Qt::Key_9 || (event->modifiers() & ~Qt::KeypadModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    markerKeys_->type(key - Qt::Key_0);
}

// ---------------------------------------------------------------- handlers

void TFaceForm::LabelsMouseMove(int region)
{
    placeFrame(region);
    if (playback_->waiting())
        pointedInPlay_ = region;
}

void TFaceForm::Image1MouseMove()
{
    Bevel1->hide();
    if (playback_->waiting())
        pointedInPlay_ = 0;
}

void TFaceForm::framePointed()
{
    // The notice of the word has taken the frame away; where the pointer
    // went meanwhile, it comes back, as the pointer's last move would bring
    // it once the word is over.
    const std::optional<int> pointed = std::exchange(pointedInPlay_, std::nullopt);
    if (!pointed)
        return;
    if (*pointed > 0 && marker(*pointed))
        placeFrame(*pointed);
    else
        Bevel1->hide();
}

void TFaceForm::BitBtn4Click()
{
    playback_->stop();
    playback_->closeRecording();
    close();
}

void TFaceForm::BitBtn5Click()
{
    playback_->stop();
    if (!context_.messages().confirm(QStringLiteral("Vocarama"),
                                     QStringLiteral("Are you sure you want to leave Vocarama?")))
        return;
    close();
    if (context_.services.exitProgram)
        context_.services.exitProgram(1);
}

// ---------------------------------------------------------------- the playback's window

ScenePlaybackView TFaceForm::playbackView()
{
    return {
        .showWord = [this](int region) { ShowWord(region); },
        .placeFrame = [this](int region) { placeFrame(region); },
        .hideFrame = [this] { Bevel1->hide(); },
        .hasMarker = [this](int region) { return marker(region) != nullptr; },
        .startTimer1 = [this] { Timer1->start(); },
        .stopTimer1 = [this] { Timer1->stop(); },
        .startTimer2 = [this] { Timer2->start(); },
        .stopTimer2 = [this] { Timer2->stop(); },
        .setTimer2Interval = [this](int ms) { Timer2->setInterval(ms); },
        .showCycleCaption = [this](bool stop) { BitBtn2->setText(stop ? kStop : kCycle); },
        // The learner sees the word as its sound starts. The frame follows the
        // pointer's own moves while it plays (they are not held), and after
        // the word's notice it is put where the pointer went.
        .playing = [this] { repaint(); },
        .waitOver =
            [this] {
                if (pointedInPlay_)
                    QMetaObject::invokeMethod(this, &TFaceForm::framePointed, Qt::QueuedConnection);
            },
        .replayLater =
            [this] {
                QMetaObject::invokeMethod(
                    this, [this] { playback_->replayHeld(); }, Qt::QueuedConnection);
            },
        .showError = [this](const std::string &text) { showError(text); },
    };
}

void TFaceForm::placeFrame(int region)
{
    FrameRegion = region;
    const MarkerLabel *label = marker(region);
    if (!label)
        return;
    Bevel1->setGeometry(label->x() - 4, label->y() - 6, region < 10 ? 24 : 32, 28);
    Bevel1->show();
    Bevel1->raise();
}

void TFaceForm::showError(const std::string &text)
{
    context_.messages().showError(QString::fromLocal8Bit(text));
}
