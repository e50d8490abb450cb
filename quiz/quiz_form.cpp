/*
 * The quiz window: it builds its controls once, at creation or on its first showing, and on each
 * showing from hidden resets the meters and starts a QuizEngine run. The engine drives the window
 * back through the private QuizDisplay overrides, filling the answer boxes, the question (typed,
 * or drawn on a picture for Korean editions), the score meters and the final message. Answer
 * buttons and the keys 1 to 4 both end in SpeedButtonClick, which hands the box number to the
 * engine.
 */
#include "quiz/quiz_form.h"

#include "context/app_context.h"
#include "platform/font_sizes.h"
#include "platform/line_edit_box.h"
#include "platform/message_service.h"
#include "platform/painter_canvas.h"
#include "platform/screen_info.h"
#include "widgets/picture_box.h"
#include "platform/glyph_names.h"
#include "scripts/accessible_word.h"
#include "scripts/chinese_renderer.h"
#include "scripts/korean_renderer.h"
#include "widgets/bevel_panel.h"
#include "widgets/edit_box.h"
#include "widgets/led_display.h"
#include "widgets/led_meter.h"
#include "widgets/speed_button.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>

namespace {

// The window's background, and also the LED colour the score digits start with.
const QColor kMoneyGreen(192, 220, 192);
const QColor kTeal(0, 128, 128);

// A box in the window's font, bold and teal, as every control of the window
// that has no font of its own.
EditBox *makeBox(QWidget *parent, int n, QRect geometry, QColor colour, const QString &name)
{
    auto *edit = new EditBox(parent);
    edit->setObjectName(QStringLiteral("Edit%1").arg(n));
    edit->setGeometry(geometry);
    // Read, not typed in: the answers are chosen with their buttons. The
    // keyboard still reaches every box, and a screen reader reads its word.
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::StrongFocus);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, colour);
    pal.setColor(QPalette::Text, kTeal);
    edit->setPalette(pal);
    edit->setAccessibleName(name);
    return edit;
}

// A question or answer as characters, for screen readers: the pinyin face's
// words as it names its glyphs, the others decoded as they were written.
QString readable(Script script, std::string_view word)
{
    // Built on the first call and shared by every later one.
    static const FontGlyphNames names;
    if (script == Script::Chinese)
        return PinyinText(word, names);
    return accessibleWord(script, word).trimmed();
}

// Reads the face name's bytes as Latin-1, taking the length from the view, so no terminator is
// needed.
QString fromFace(std::string_view face)
{
    return QString::fromLatin1(face.data(), static_cast<qsizetype>(face.size()));
}

} // namespace

// With ControlsMade::AtCreation the controls are built here; otherwise they are built by
// makeControls on the first showing.
TQuizForm::TQuizForm(AppContext &context, QWidget *parent, ControlsMade controls)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), context_(context)
{
    setObjectName(QStringLiteral("QuizForm"));
    setWindowTitle(QStringLiteral("QuizForm"));
    setFixedSize(kWidth, kHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kMoneyGreen);
    pal.setColor(QPalette::WindowText, kTeal);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(fontByCharHeight(QStringLiteral("System"), 14, true));
    centreOnScreen(*this);
    controls_.atCreation(controls);
}

void TQuizForm::createControls()
{
    // Box 2 is taller than the others (33 against 24) and has auto size turned off. Edit[k] and
    // boxes_[k] share the index k of the answer they show.
    Edit[1] = makeBox(this, 1, {72, 96, 317, 24}, Qt::white, QStringLiteral("Answer 1"));
    Edit[2] = makeBox(this, 2, {72, 152, 317, 33}, Qt::white, QStringLiteral("Answer 2"));
    Edit[2]->setAutoSize(false);
    Edit[3] = makeBox(this, 3, {72, 208, 317, 24}, Qt::white, QStringLiteral("Answer 3"));
    Edit[4] = makeBox(this, 4, {72, 264, 317, 24}, Qt::white, QStringLiteral("Answer 4"));
    Edit[0] = makeBox(this, 0, {32, 12, 365, 24}, QColor(0, 255, 255), QStringLiteral("Question"));
    for (int k = 0; k <= 4; ++k)
        boxes_[k] = std::make_unique<LineEditBox>(Edit[k]);

    BitBtn1 = new QPushButton(QStringLiteral("&Close"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(410, 336, 84, 29);
    BitBtn1->setFont(fontByCharHeight(QStringLiteral("Tahoma"), 21, true));
    QPalette navy = BitBtn1->palette();
    navy.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    BitBtn1->setPalette(navy);
    connect(BitBtn1, &QPushButton::clicked, this, &TQuizForm::BitBtn1Click);

    // Index 0 is unused, so k reads these arrays directly. Button tops 96, 152 and 208 match boxes
    // 1 to 3; box 4 sits at 264.
    const int tops[] = {0, 96, 152, 208, 266};
    const int heights[] = {0, 36, 38, 39, 39};
    for (int k = 1; k <= 4; ++k) {
        auto *button = new ::SpeedButton(this);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(k));
        button->setGeometry(12, tops[k], 45, heights[k]);
        button->setAccessibleName(QStringLiteral("Choose answer %1").arg(k));
        // Capturing k makes each button report its own box number.
        connect(button, &QPushButton::clicked, this, [this, k] { SpeedButtonClick(k); });
        SpeedButton[k] = button;
    }
    // Tab runs from the question down the answers, each box and then its
    // button, then to Close.
    QWidget *previous = Edit[0];
    for (int k = 1; k <= 4; ++k) {
        QWidget::setTabOrder(previous, Edit[k]);
        QWidget::setTabOrder(Edit[k], SpeedButton[k]);
        previous = SpeedButton[k];
    }
    QWidget::setTabOrder(previous, BitBtn1);

    // The panel stays hidden until FormShow finds an edition that draws its question.
    Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(24, 8, 385, 65);
    Panel1->setBevelInner(BevelKind::Lowered);
    Panel1->setBorderWidth(2);
    Panel1->setSingleBorder(true);
    Panel1->hide();
    PanImage = new PictureBox(Panel1);
    PanImage->setObjectName(QStringLiteral("PanImage"));
    PanImage->setGeometry(Panel1->inside());
    // The canvas that showQuestionWord draws the Korean question on.
    panCanvas_ = std::make_unique<PainterCanvas>(PanImage->canvas());

    Label1 = new QLabel(QStringLiteral("Score"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(430, 11, 71, 32);
    Label1->setFont(fontByCharHeight(QStringLiteral("Arial"), 27));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // Placed by hand, since a plain widget has no status bar slot: 404 - 19 puts its top at 385.
    StatusBar1->setGeometry(0, kHeight - 19, kWidth, 19);

    // Its range of 0..100 matches the percent the engine reports; the section colours set here are
    // replaced on each answer by showScore.
    Gauge1 = new TLEDMeter(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setGeometry(440, 48, 45, 233);
    Gauge1->setBevelStyle(BevelKind::Lowered);
    Gauge1->Colors()->setBorder(palette().color(QPalette::Button));
    Gauge1->Colors()->setSection1(QColor(128, 0, 0));
    Gauge1->Colors()->setSection2(QColor(255, 255, 0));
    Gauge1->Colors()->setSection3(QColor(0, 255, 0));
    Gauge1->setDirection(mdUp);
    Gauge1->setFallbackDelay(0);
    Gauge1->setPeakHoldTime(0);
    Gauge1->setLEDContrast(5);
    Gauge1->setMin(0);
    Gauge1->setMax(100);
    Gauge1->setNumDigits(10);
    Gauge1->setSingleLED(false);
    Gauge1->setSection2Value(0);
    Gauge1->setSection3Value(0);
    Gauge1->setAccessibleName(QStringLiteral("Score meter"));

    GaugeScore = new TLEDDisplay(this);
    GaugeScore->setObjectName(QStringLiteral("GaugeScore"));
    GaugeScore->setGeometry(416, 288, 81, 41);
    GaugeScore->setBevelStyle(BevelKind::Lowered);
    GaugeScore->setBorderStyle(bsSingle);
    GaugeScore->setColorBackGround(Qt::black);
    GaugeScore->setColorLED(kMoneyGreen);
    GaugeScore->setDecSeparator(dsComma);
    GaugeScore->setDrawDigitShapes(true);
    GaugeScore->setLEDContrast(6);
    GaugeScore->setNumDigits(3);
    GaugeScore->setSegmentStyle(ssBeveled);
    GaugeScore->setAccessibleName(QStringLiteral("Score"));

    // Its range is set for each run in FormShow, from the scene's word count.
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setGeometry(32, 336, 361, 25);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setTickInterval(1);
    // It shows the run's progress; the learner does not move it.
    TrackBar1->setFocusPolicy(Qt::NoFocus);
    TrackBar1->setAttribute(Qt::WA_TransparentForMouseEvents);
    TrackBar1->setAccessibleName(QStringLiteral("Questions answered"));
}

TQuizForm::~TQuizForm() = default;

// Controls are made before the window is shown, so that they exist when it appears. FormShow runs
// after the show, so that the hide() it calls on a refused run takes effect instead of being
// undone.
void TQuizForm::setVisible(bool visible)
{
    // A run starts each time the window goes from hidden to shown; showing it
    // while it is open only brings it to the front.
    const bool showing = visible && isHidden();
    if (showing)
        makeControls();
    QWidget::setVisible(visible);
    if (showing)
        FormShow();
}

// Clears the previous run's score and progress before the engine shows the first question.
void TQuizForm::FormShow()
{
    const Edition &edition = context_.edition;
    const SceneTables &scene = context_.scene;
    Gauge1->setPosition(0);
    GaugeScore->setValue(0);
    TrackBar1->setRange(0, std::max(0, scene.SceneWordCount));
    TrackBar1->setValue(0);
    // The question uses 32-point type; the answers use the cell height the edition gives.
    boxes_[0]->setFont(fromFace(edition.quizQuestionFace()), {FontSize::Points, 32});
    for (int k = 1; k <= 4; ++k)
        boxes_[k]->setFont(fromFace(edition.quizAnswerFace()), {FontSize::CellPixels, edition.quizAnswerHeight()});
    if (edition.quizDrawsQuestion()) {
        Edit[0]->hide();
        Panel1->show();
    }
    BitBtn1->setFocus();
    // StartQuiz fills the boxes and question through this window before it returns. On refusal the
    // engine is not running, so the buttons do nothing until the next showing.
    if (!engine_.StartQuiz(scene, edition.quizAsksForeignWord(), *this)) {
        context_.messages().showInformation(
            QStringLiteral("Vocarama"),
            QStringLiteral("This scene has too few words for a quiz: a quiz needs at least %1.").arg(QuizEngine::kMinWords));
        hide();
    }
}

// The word number is not used; only the box number places the word.
void TQuizForm::PutQuizReg(int, int box, std::string_view word)
{
    if (box < 1 || box > 4)
        return;
    const QString face = Edit[box]->font().family();
    // The length is in bytes: a word of 24 bytes or fewer gets 24-pixel cells, and a 30-byte word
    // gets 20.
    boxes_[box]->setFont(face, {FontSize::CellPixels, word.size() <= 24 ? 24 : 20});
    boxes_[box]->setText(" " + std::string(word));
    // The box also carries the word as readable characters for a screen reader.
    Edit[box]->setWord(readable(context_.edition.quizAnswerScript(), word));
}

void TQuizForm::showQuestionWord(std::string_view word)
{
    // The question box tells the word also when it is drawn on the picture
    // instead, as a box hidden behind a picture does.
    Edit[0]->setWord(readable(context_.edition.quizQuestionScript(), word));
    if (context_.edition.quizDrawsQuestion()) {
        // The area the drawing covered is kept in panelRect_; update() schedules the picture's
        // repaint.
        panelRect_ = DrawKorean(kKoreanQuiz, {}, word, *panCanvas_);
        PanImage->update();
        return;
    }
    // A word of 15 bytes or fewer is shown at 32 points, and a longer one at 24.
    boxes_[0]->setFont(Edit[0]->font().family(), {FontSize::Points, word.size() <= 15 ? 32 : 24});
    boxes_[0]->setText(" " + std::string(word));
}

// All three sections take one colour, so the whole column shows the score's colour band.
void TQuizForm::showScore(int shown, int percent, QColor colour)
{
    TrackBar1->setValue(shown);
    Gauge1->Colors()->setSection1(colour);
    Gauge1->Colors()->setSection2(colour);
    Gauge1->Colors()->setSection3(colour);
    GaugeScore->setColorLED(colour);
    Gauge1->setPosition(percent);
    GaugeScore->setValue(percent);
}

// The window is only hidden, so showing it again starts a new run.
void TQuizForm::runOver(int percent)
{
    context_.messages().showInformation(QStringLiteral("Vocarama"), QStringLiteral("Your Score is %1").arg(percent));
    hide();
}

void TQuizForm::keyPressEvent(QKeyEvent *event)
{
    // The keys 1 to 4 choose the answer with that number, as its button does.
    const int key = event->key();
    // Only bare or keypad digits count, and only once the buttons exist. key - Key_0 gives 1..4,
    // and click() follows the same path as a press of that button.
    if (key >= Qt::Key_1 && key <= Qt::Key_4 && !(event->modifiers() & ~Qt::KeypadModifier) && controls_.made()) {
        event->accept();
        SpeedButton[key - Qt::Key_0]->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TQuizForm::SpeedButtonClick(int button)
{
    // The engine answers through showScore and then either shows the next question or calls
    // runOver.
    engine_.CheckAnswer(button, *this);
}

void TQuizForm::BitBtn1Click()
{
    // The window is hidden, not destroyed; the next showing starts a fresh run.
    hide();
}
