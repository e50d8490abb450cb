#include "scene/face_form.h"

#include "app/app_context.h"
#include "platform/font_sizes.h"
#include "platform/glyph_text.h"
#include "app/input_error.h"
#include "platform/media_player.h"
#include "platform/message_service.h"
#include "platform/screen_info.h"
#include "app/text_codec.h"
#include "app/text_input.h"
#include "scene/coords_reader.h"
#include "scene/cycle_order.h"
#include "scene/highlight_frame.h"
#include "scene/marker_label.h"
#include "app/accessible_word.h"
#include "scene/scene_accessibility.h"
#include "scene/marker_placement.h"
#include "scene/picture_box.h"
#include "scene/scene_paths.h"
#include "scene/scene_picture.h"
#include "scene/sound_list.h"
#include "platform/painter_canvas.h"
#include "scripts/chinese_renderer.h"
#include "scripts/japanese_renderer.h"
#include "scripts/korean_renderer.h"
#include "scripts/picture_word_renderer.h"
#include "scripts/plain_renderer.h"
#include "scripts/russian_renderer.h"
#include "widgets/toolkit_picture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>


namespace {

// Ends a handler at a play that cannot happen, without a message: the
// recording's failure to open has been reported already.
struct UnopenedRecording {};

const QString kCycle = QStringLiteral("Cycle");
// The fonts of the markers and the word display are prepared this long after
// the window is built: before anyone can open a scene, and after the main
// window has appeared (preparing them earlier would hold it up).
constexpr int kPrepareDelay = 100;
const QString kStop = QStringLiteral("Stop");

QLineEdit *makeOutput(QWidget *parent, const char *name, QRect geometry)
{
    auto *edit = new WordBoxEdit(parent);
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

// A word box that only chooses fonts: running a renderer on it works out the
// fonts, sizes and glyph choices the word display will ask for.
class FontPreparingBox : public WordBox {
public:
    void setFont(const QString &face, FontSize size) override
    {
        font_ = LineEditBox::fontFor(face, size);
        glyphText(font_, {});
    }
    // Lays the text out as a word box would, so that the face's shaping
    // tables are read now and not at the first word.
    void setText(std::string_view bytes) override { QFontMetrics(font_).horizontalAdvance(glyphText(font_, bytes)); }
    void setVisible(bool) override {}

private:
    QFont font_;
};

} // namespace

TFaceForm::TFaceForm(AppContext &context, QWidget *parent, ControlsMade controls)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), context_(context)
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
    Timer2->setInterval(2000);
    connect(Timer2, &QTimer::timeout, this, &TFaceForm::Timer2Timer);
    pointerWatch_ = new QTimer(this);
    pointerWatch_->setInterval(25);
    connect(pointerWatch_, &QTimer::timeout, this, &TFaceForm::followPointer);
    numberPause_ = new QTimer(this);
    numberPause_->setSingleShot(true);
    numberPause_->setInterval(MarkerNumberEntry::kPauseMs);
    connect(numberPause_, &QTimer::timeout, this, &TFaceForm::markerNumberPause);
    numberClock_.start();

    if (context_.services.makeMediaPlayer)
        MediaPlayer1 = context_.services.makeMediaPlayer();
    if (MediaPlayer1) {
        MediaPlayer1->onNotify = [this] { MediaPlayer1Notify(); };
        // The learner sees the word as its sound starts: once the sound is
        // under way, paint what changed at once.
        MediaPlayer1->onPlaying = [this] {
            repaint();
            watchPointer();
        };
    }

    if (controls == ControlsMade::AtCreation)
        makeControls();
    FormCreate();
}

void TFaceForm::makeControls()
{
    if (controlsMade_)
        return;
    controlsMade_ = true;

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

    EnglishOutput = makeOutput(Panel1, "EnglishOutput", {1, 2, 524, 60});
    ForeignOutput = makeOutput(Panel1, "ForeignOutput", {1, 62, 524, 60});
    MiddleOutput = makeOutput(Panel1, "MiddleOutput", {1, 35, 536, 33});
    MiddleOutput->hide();
    englishBox_ = std::make_unique<LineEditBox>(EnglishOutput);
    middleBox_ = std::make_unique<LineEditBox>(MiddleOutput);
    foreignBox_ = std::make_unique<LineEditBox>(ForeignOutput);
    setWordBoxName(EnglishOutput, QStringLiteral("English word"));
    setWordBoxName(ForeignOutput, QStringLiteral("Foreign word"));
    setWordBoxName(MiddleOutput, QStringLiteral("Pinyin"));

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
    for (QLineEdit *box : {EnglishOutput, ForeignOutput, MiddleOutput})
        box->setFocusPolicy(Qt::NoFocus);

    // The window's face, set once its controls are made: each of those that
    // shows text has a face of its own, so none lays its text out twice.
    setFont(fontByCharHeight(QStringLiteral("System"), 21, true));

    // The fonts and pictures of the first showing are found a moment after
    // the controls are made, when the program is idle.
    QTimer::singleShot(kPrepareDelay, this, &TFaceForm::prepareFonts);
}

TFaceForm::~TFaceForm()
{
    if (MediaPlayer1) {
        MediaPlayer1->onNotify = nullptr;
        MediaPlayer1->onPlaying = nullptr;
    }
}

void TFaceForm::FormCreate()
{
    centreOnScreen(*this);
    if (context_.services.soundDeviceWorks && !context_.services.soundDeviceWorks())
        context_.messages().showInformation(QStringLiteral("Information"), QStringLiteral("Error in opening sound device."));
}

void TFaceForm::prepareFonts()
{
    // The markers' font and pictures, and the fonts of the word display for
    // this edition's script, found now rather than at the first showing or
    // press.
    MarkerLabel::preparePictures(kMaxRegions, devicePixelRatioF());
    FontPreparingBox box;
    WordBoxes boxes{box, box, box};
    QImage scratch(1, 1, QImage::Format_RGB32);
    PainterCanvas canvas(scratch);
    const std::string_view word = "a";
    switch (context_.edition.sceneScript(context_.top.TransLang)) {
    case Script::Chinese:
        ShowChinese(word, word, word, QString(), boxes);
        break;
    case Script::Japanese:
        DrawJapanese(kJapaneseScene, {word, word, word, QString()}, canvas);
        break;
    case Script::Korean:
        DrawKorean(kKoreanScene, word, word, canvas);
        break;
    case Script::Russian:
        ShowRussian(word, word, boxes);
        break;
    case Script::Plain:
        ShowPlainWord(word, word, boxes);
        break;
    }
}

template <typename Body>
void TFaceForm::guarded(Body body)
{
    try {
        body();
    } catch (const UnopenedRecording &) {
    } catch (const std::exception &error) {
        context_.messages().showError(QString::fromLocal8Bit(error.what()));
    }
}

MarkerLabel *TFaceForm::marker(int region) const
{
    if (region < 1 || region > kMaxRegions)
        return nullptr;
    return markers_[region];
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
    Timer2->stop();
    Timer1->stop();
    EnglishOutput->setText(QStringLiteral("  "));
    ForeignOutput->setText(QStringLiteral("  "));
    MiddleOutput->setText(QStringLiteral(" "));
    for (QLineEdit *box : {EnglishOutput, ForeignOutput, MiddleOutput})
        setWordBoxWord(box, QString());
    numberPause_->stop();
    numberEntry_ = {};
    arrangeForLanguage();
    buildPaths();
    recordingOpened_ = false;
    guarded([this] {
        const Vx1Top &top = context_.top;
        const Edition &edition = context_.edition;
        ReadCoords(TextInput(context_.resolve(CoordFileName), CoordFileName),
                   SceneWordSource::of(edition, top.Grid, top.SectionStart, CurrentTopic, top.TransLang),
                   context_.scene);
        createMarkers();
        if (MediaPlayer1) {
            MediaPlayer1->open(context_.resolve(SceneSoundFile.view()), SceneSoundFile.str());
            recordingOpened_ = true;
        }
        DrawScenePicture(context_.resolve(ScenePictureFile), ScenePictureFile,
                         ChooseScenePicturePath(edition, UnitDir.view(), top.ColourDepth), Image1->canvas());
        Image1->update();
    });
}

void TFaceForm::restoreDesignArrangement()
{
    EnglishOutput->setGeometry(1, 2, 524, 60);
    ForeignOutput->setGeometry(1, 62, 524, 60);
    MiddleOutput->setGeometry(1, 35, 536, 33);
    EnglishOutput->show();
    ForeignOutput->show();
    MiddleOutput->hide();
    Panel1->show();
    PanImage->show();
    PanImage->lower();
    PanImage->canvas().fill(PanImage->palette().color(QPalette::Window));
    PanImage->update();
}

void TFaceForm::clearPanel()
{
    ClearPanel(*panCanvas_, PanelRect);
    PanImage->update();
}

void TFaceForm::arrangeForLanguage()
{
    const Script script = context_.edition.sceneScript(context_.top.TransLang);
    // Each showing starts from the design, so that a two-language edition
    // whose translation changed between showings gets the right boxes.
    restoreDesignArrangement();
    const std::string_view language = context_.edition.foreignLanguageName(context_.top.TransLang);
    setWordBoxName(ForeignOutput,
                   QLatin1String(language.data(), static_cast<qsizetype>(language.size())) + QStringLiteral(" word"));
    if (script == Script::Japanese) {
        EnglishOutput->hide();
        ForeignOutput->hide();
        Panel1->show();
        PanelRect = {2, 2, 471, 124};
        clearPanel();
    } else if (script == Script::Korean) {
        EnglishOutput->hide();
        ForeignOutput->hide();
        Panel1->show();
        EnglishOutput->lower();
        ForeignOutput->lower();
        MiddleOutput->lower();
        PanImage->raise();
        // The buttons stay in front of the drawing surface.
        for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5})
            b->raise();
        PanImage->show();
        PanelRect = {2, 2, 512, 106};
        clearPanel();
    } else if (script == Script::Chinese) {
        MiddleOutput->show();
        EnglishOutput->setGeometry(1, 1, 524, 40);
        MiddleOutput->setGeometry(1, 43, 536, 28);
        ForeignOutput->setGeometry(1, 73, 524, 47);
    }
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
    freeMarkers();
    const SceneTables &scene = context_.scene;
    const int count = std::clamp(scene.SceneWordCount, 0, kMaxRegions);
    for (int r = 1; r <= count; ++r) {
        auto *label = new MarkerLabel(r, BigPanel);
        markers_[r] = label;
        const MarkerPlace place = PlaceMarker(scene.RegionPos[r].X, scene.RegionPos[r].Y, width(), height());
        label->move(place.left, place.top);
        connect(label, &MarkerLabel::pressed, this, &TFaceForm::LabelsClick);
        connect(label, &MarkerLabel::moved, this, &TFaceForm::LabelsMouseMove);
        connect(label, &MarkerLabel::released, this, &TFaceForm::LabelsUpClick);
        const QString english = accessibleWord(Script::Plain, scene.SceneEnglish[r].view()).trimmed();
        label->setAccessibleName(QStringLiteral("%1, %2").arg(r).arg(english));
        label->show();
        label->raise();
    }
    // Tab goes round the markers in number order, then the buttons: the
    // markers follow the last button in the focus chain. The keyboard starts
    // at the first marker (no ring shows until the keyboard is used).
    QWidget *previous = BitBtn3;
    for (int r = 1; r <= count; ++r) {
        QWidget::setTabOrder(previous, markers_[r]);
        previous = markers_[r];
    }
    if (count >= 1)
        markers_[1]->setFocus(Qt::OtherFocusReason);
}

void TFaceForm::freeMarkers()
{
    for (MarkerLabel *&label : markers_) {
        delete label;
        label = nullptr;
    }
}

// ---------------------------------------------------------------- closing

void TFaceForm::closeEvent(QCloseEvent *event)
{
    // A window closed before it was ever shown has nothing to end.
    if (controlsMade_)
        FormClose();
    QWidget::closeEvent(event);
}

void TFaceForm::FormClose()
{
    ++closings_;
    stopCycle();
    Timer1->stop();
    if (MediaPlayer1)
        MediaPlayer1->close();
    Bevel1->hide();
    freeMarkers();
}

// ---------------------------------------------------------------- words

void TFaceForm::ShowWord(int region)
{
    if (region < 1 || region > kMaxRegions)
        return;
    const SceneTables &scene = context_.scene;
    const std::string_view english = scene.SceneEnglish[region].view();
    const std::string_view foreign = scene.SceneForeign[region].view();
    WordBoxes boxes{*englishBox_, *middleBox_, *foreignBox_};
    switch (context_.edition.sceneScript(context_.top.TransLang)) {
    case Script::Chinese:
        ShowChinese(english, foreign, scene.SceneScript[region].view(),
                    ChineseTopicFont(UnitDir.view(), TopicNo.view()), boxes);
        break;
    case Script::Japanese: {
        const QString characterFont = JapaneseCharacterFont(TopicNo.view(), UnitDir.view(), TopicNo.view());
        PanelRect = DrawJapanese(kJapaneseScene, {english, foreign, scene.SceneScript[region].view(), characterFont},
                                 *panCanvas_);
        PanImage->update();
        break;
    }
    case Script::Korean:
        PanelRect = DrawKorean(kKoreanScene, english, foreign, *panCanvas_);
        PanImage->update();
        break;
    case Script::Russian:
        ShowRussian(english, foreign, boxes);
        break;
    case Script::Plain:
        ShowPlainWord(english, foreign, boxes);
        break;
    }
    showBoxWords(region);
}

void TFaceForm::showBoxWords(int region)
{
    // The boxes draw bytes in the script's fonts; what a screen reader reads,
    // and what is copied, is the word itself. Japanese and Chinese give
    // their romanised line.
    const SceneTables &scene = context_.scene;
    const Script script = context_.edition.sceneScript(context_.top.TransLang);
    setWordBoxWord(EnglishOutput, accessibleWord(Script::Plain, scene.SceneEnglish[region].view()).trimmed());
    QString foreign;
    QString middle;
    switch (script) {
    case Script::Chinese:
        middle = accessibleWord(Script::Plain, scene.SceneScript[region].view()).trimmed();
        foreign = middle;
        break;
    case Script::Japanese:
        foreign = accessibleWord(Script::Plain, scene.SceneForeign[region].view()).trimmed();
        break;
    default:
        foreign = accessibleWord(script, scene.SceneForeign[region].view()).trimmed();
        break;
    }
    setWordBoxWord(ForeignOutput, foreign);
    setWordBoxWord(MiddleOutput, middle);
}

void TFaceForm::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key < Qt::Key_0 || key > Qt::Key_9 || (event->modifiers() & ~Qt::KeypadModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    const int count = std::clamp(context_.scene.SceneWordCount, 0, kMaxRegions);
    const int region = numberEntry_.type(key - Qt::Key_0, numberClock_.elapsed(), count);
    if (numberEntry_.pending())
        numberPause_->start();
    else
        numberPause_->stop();
    if (region >= 1 && marker(region))
        LabelsClick(region);
}

void TFaceForm::markerNumberPause()
{
    const int count = std::clamp(context_.scene.SceneWordCount, 0, kMaxRegions);
    const int region = numberEntry_.timeout(count);
    if (region >= 1 && marker(region))
        LabelsClick(region);
}

// ---------------------------------------------------------------- sound

void TFaceForm::PlayWave(int n)
{
    if (!MediaPlayer1 || !isSegmentNumber(n))
        return; // no such segment: nothing to play and nothing to wait for
    SoundBusy = 1;
    // A recording that could not be opened plays nothing and says nothing
    // more: a message at every step of a cycle would pile up one modal box
    // inside another. The handler ends here as after a failed open.
    if (!recordingOpened_)
        throw UnopenedRecording{};
    if (MediaPlayer1->isOpen())
        MediaPlayer1->close();
    try {
        MediaPlayer1->open(context_.resolve(SceneSoundFile.view()), SceneSoundFile.str());
    } catch (const MediaError &) {
        // Reported once, by the handler; later plays are silent.
        recordingOpened_ = false;
        throw;
    }
    MediaPlayer1->setTimeFormatSamples();
    SoundLength = static_cast<int>(MediaPlayer1->length());
    const SampleRange range = *segmentRange(context_.scene.SegmentEnds, n, SoundLength);
    // The window is painted as the sound starts (onPlaying).
    struct Waiting {
        TFaceForm &form;
        explicit Waiting(TFaceForm &f) : form(f)
        {
            ++form.playsWaiting_;
        }
        ~Waiting()
        {
            if (--form.playsWaiting_ > 0)
                return;
            form.pointerWatch_->stop();
            if (!form.held_.empty())
                QMetaObject::invokeMethod(&form, &TFaceForm::replayHeld, Qt::QueuedConnection);
        }
    } waiting(*this);
    MediaPlayer1->play(range.from, range.to, {.wait = true, .notify = true});
}

bool TFaceForm::holdDuringPlay(Held what, int region)
{
    if (playsWaiting_ == 0)
        return false;
    // A timer that fires more than once in a wait ticks once after it, as a
    // timer of a busy thread does.
    const HeldEvent event{what, region};
    const bool tick = what == Held::Timer1Tick || what == Held::Timer2Tick;
    if (!tick || std::find(held_.begin(), held_.end(), event) == held_.end())
        held_.push_back(event);
    return true;
}

void TFaceForm::watchPointer()
{
    // Once the sound is under way: asking the window system where the
    // pointer is takes a round trip, which the first samples need not wait
    // for.
    if (playsWaiting_ == 0 || pointerWatch_->isActive())
        return;
    lastPointer_ = QCursor::pos();
    pointerWatch_->start();
}

void TFaceForm::followPointer()
{
    const QPoint at = QCursor::pos();
    if (at == lastPointer_)
        return;
    lastPointer_ = at;
    // As the moves would have done: onto a marker frames it, onto the
    // picture takes the frame away.
    QWidget *under = QApplication::widgetAt(at);
    if (auto *label = qobject_cast<MarkerLabel *>(under); label && label->window() == this)
        LabelsMouseMove(label->tag());
    else if (under == Image1)
        Image1MouseMove();
}

void TFaceForm::replayHeld()
{
    // A play begun since holds them on; its own end replays them.
    if (playsWaiting_ > 0 || held_.empty())
        return;
    // Notices first, as queued notices come before the ticks of timers that
    // fell due meanwhile; a tick only while its timer still runs.
    std::vector<HeldEvent> held;
    held.swap(held_);
    std::stable_partition(held.begin(), held.end(), [](const HeldEvent &h) { return h.what == Held::Notice; });
    bool pressed = false;
    for (const HeldEvent &event : held) {
        switch (event.what) {
        case Held::Notice:
            MediaPlayer1Notify();
            break;
        case Held::Timer1Tick:
            // A press restarted the timers: what ticked after it belonged to
            // the timers it replaced.
            if (Timer1->isActive() && !pressed)
                Timer1Timer();
            break;
        case Held::Timer2Tick:
            if (Timer2->isActive() && !pressed)
                Timer2Timer();
            break;
        case Held::MarkerPress:
            if (marker(event.region)) {
                pressed = true;
                LabelsClick(event.region);
            }
            break;
        case Held::MarkerRelease:
            if (marker(event.region))
                LabelsUpClick(event.region);
            break;
        }
    }
}

void TFaceForm::MediaPlayer1Notify()
{
    if (holdDuringPlay(Held::Notice))
        return;
    SoundBusy = 0;
    Bevel1->hide();
}

void TFaceForm::playList(int region)
{
    const SoundListWalk walk = walkWholeList(context_.scene.RegionSounds[region]);
    const int closings = closings_;
    for (const SoundListStep &step : walk.plays) {
        if (closings_ != closings)
            return; // the window was closed during a play: the list ends there
        ListPos = step.position;
        PlayWave(step.segment);
    }
    ListPos = walk.endPosition;
}

// ---------------------------------------------------------------- markers

void TFaceForm::placeFrame(int region)
{
    const MarkerLabel *label = marker(region);
    if (!label)
        return;
    Bevel1->setGeometry(label->x() - 4, label->y() - 6, region < 10 ? 24 : 32, 28);
    Bevel1->show();
    Bevel1->raise();
}

void TFaceForm::stopCycle()
{
    if (BitBtn2->text() == kStop) {
        Timer2->stop();
        BitBtn2->setText(kCycle);
    }
}

void TFaceForm::LabelsMouseMove(int region)
{
    FrameRegion = region;
    placeFrame(region);
}

void TFaceForm::LabelsClick(int region)
{
    if (holdDuringPlay(Held::MarkerPress, region))
        return;
    FrameRegion = region;
    placeFrame(region);
    stopCycle();
    if (Timer1->isActive()) {
        Timer1->stop();
        if (MediaPlayer1)
            MediaPlayer1->stop();
    }
    const SoundListStep first = firstSound(context_.scene.RegionSounds[region]);
    ListPos = first.position;
    CurrentRegion = region;
    CurrentSound = first.segment;
    LastRegion = region;
    ShowWord(region);
    guarded([&] {
        const int closings = closings_;
        if (CurrentSound != kSoundListEnd)
            PlayWave(CurrentSound);
        if (closings_ == closings)
            Timer1->start();
    });
}

void TFaceForm::LabelsUpClick(int region)
{
    if (holdDuringPlay(Held::MarkerRelease, region))
        return;
    Bevel1->hide();
}

void TFaceForm::Image1MouseMove()
{
    Bevel1->hide();
}

// ---------------------------------------------------------------- timers

void TFaceForm::Timer1Timer()
{
    if (holdDuringPlay(Held::Timer1Tick))
        return;
    Timer2->stop();
    if (SoundBusy == 1)
        return;
    const SoundListStep next = nextSound(context_.scene.RegionSounds[CurrentRegion], ListPos);
    ListPos = next.position;
    CurrentSound = next.segment;
    if (CurrentSound == kSoundListEnd)
        Timer1->stop();
    else
        guarded([&] { PlayWave(CurrentSound); });
}

void TFaceForm::Timer2Timer()
{
    if (holdDuringPlay(Held::Timer2Tick))
        return;
    Timer2->setInterval(2000);
    Timer1->stop();
    const std::optional<CycleStep> step = cycleStep(CycleRegion, context_.scene.SceneWordCount);
    if (!step)
        return;
    CycleRegion = step->region;
    ShowWord(CycleRegion);
    guarded([&] { playList(CycleRegion); });
    CycleRegion = step->next;
}

// ---------------------------------------------------------------- buttons

void TFaceForm::BitBtn1Click()
{
    stopCycle();
    const int region = LastRegion;
    // Nothing pressed yet in this run, or a number the open scene lacks.
    if (region < 1 || region > context_.scene.SceneWordCount)
        return;
    CurrentRegion = region;
    ShowWord(region);
    guarded([&] { playList(region); });
}

void TFaceForm::BitBtn2Click()
{
    Timer1->stop();
    const bool starting = BitBtn2->text() == kCycle;
    Timer2->setInterval(500);
    if (Timer2->isActive())
        Timer2->stop();
    else
        Timer2->start();
    if (starting) {
        BitBtn2->setText(kStop);
        CycleRegion = kFirstCycleRegion;
    } else {
        BitBtn2->setText(kCycle);
    }
}

void TFaceForm::BitBtn3Click()
{
    emit quizRequested();
}

void TFaceForm::BitBtn4Click()
{
    stopCycle();
    Timer1->stop();
    if (MediaPlayer1)
        MediaPlayer1->close();
    close();
}

void TFaceForm::BitBtn5Click()
{
    stopCycle();
    Timer1->stop();
    if (!context_.messages().confirm(QStringLiteral("Vocarama"), QStringLiteral("Are you sure you want to leave Vocarama?")))
        return;
    close();
    if (context_.services.exitProgram)
        context_.services.exitProgram(1);
}
