/*
 * Drives the quiz window, TQuizForm, through the widgets it creates, found by object name, and
 * through clicks and keys sent with QTest. The Quiz fixture builds a context in a temporary
 * install, fills its scene and gives the form a ticking QuizRandom; answers are chosen by reading
 * the engine's CorrectSlot() and clicking that button or the next one. Showing the form starts a
 * run; the tests then check the layout, the meter, score display and track bar after each answer,
 * the closing message, the fonts chosen by word length and language, tab order and keys, and
 * rendered pixels for colour, weight and box height.
 */
#include "platform/font_sizes.h"
#include "quiz/quiz_form.h"
#include "widgets/picture_box.h"
#include "support/test_context.h"
#include "widgets/led_display.h"
#include "widgets/led_meter.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Quiz {
    // The edition is made from the same keys as the basic settings, so the form and the edition
    // agree on the language; words are numbered from 1.
    explicit Quiz(int words = 8, const char *langKey = "Span", const char *secondLang = "")
    {
        ctx->basic.LangKey = langKey;
        ctx->basic.SecondLang = secondLang;
        ctx->edition = Edition::of(langKey, secondLang);
        ctx->scene.SceneWordCount = words;
        for (int i = 1; i <= words; ++i) {
            ctx->scene.SceneEnglish[i] = "word" + std::to_string(i);
            ctx->scene.SceneForeign[i] = "palabra" + std::to_string(i);
        }
        // Starts at 1000 and moves on a millisecond per look, so every run of a test draws the
        // same words.
        auto now = std::make_shared<std::uint32_t>(1000);
        form.setRandom(QuizRandom([now] { return (*now)++; }));
    }
    // The cast takes the context's messages to be a RecordingMessages, whose shown list records
    // each message box.
    RecordingMessages &messages() { return static_cast<RecordingMessages &>(ctx->messages()); }
    template <typename T = QWidget>
    T *child(const QString &name) { return form.findChild<T *>(name); }
    QLineEdit *edit(int k) { return child<QLineEdit>(QStringLiteral("Edit%1").arg(k)); }
    QPushButton *answerButton(int k) { return child<QPushButton>(QStringLiteral("SpeedButton%1").arg(k)); }
    void answer(bool right)
    {
        const int slot = form.engine().CorrectSlot();
        // slot % 4 + 1 is always a different button, so a wrong answer never lands on the right
        // slot by chance.
        answerButton(right ? slot : slot % 4 + 1)->click();
    }

    // Declared in this order so that the install exists before the context built in it, and the
    // context before the form built from it; they are destroyed the other way round.
    TempInstall dir;
    std::unique_ptr<AppContext> ctx = contextIn(dir);
    TQuizForm form{*ctx};
};

} // namespace

TEST(QuizWindow, DesignPlacesEveryControl)
{
    Quiz q;
    EXPECT_EQ(q.form.size(), QSize(559, 404));
    EXPECT_EQ(q.form.palette().color(QPalette::Window), QColor(192, 220, 192));
    // Geometries in pixels as the form lays them out; Edit2 is 33 high where the other answer
    // boxes are 24, and the fourth button is 39 high where the first is 36.
    const std::pair<const char *, QRect> places[] = {
        {"Edit1", {72, 96, 317, 24}},   {"Edit2", {72, 152, 317, 33}},  {"Edit3", {72, 208, 317, 24}},
        {"Edit4", {72, 264, 317, 24}},  {"Edit0", {32, 12, 365, 24}},   {"BitBtn1", {410, 336, 84, 29}},
        {"SpeedButton1", {12, 96, 45, 36}}, {"SpeedButton4", {12, 266, 45, 39}}, {"Panel1", {24, 8, 385, 65}},
        {"Label1", {430, 11, 71, 32}},  {"Gauge1", {440, 48, 45, 233}}, {"GaugeScore", {416, 288, 81, 41}},
        {"TrackBar1", {32, 336, 361, 25}},
    };
    for (const auto &[name, rect] : places) {
        QWidget *w = q.child(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->geometry(), rect) << name;
    }
    EXPECT_EQ(q.child<QPushButton>("BitBtn1")->text(), QStringLiteral("&Close"));
    EXPECT_EQ(q.edit(0)->palette().color(QPalette::Base), QColor(0, 255, 255));
}

TEST(QuizWindow, ARunAsksEveryWordAndEndsWithTheScore)
{
    Quiz q(8);
    q.form.show();
    auto *meter = q.child<TLEDMeter>("Gauge1");
    auto *display = q.child<TLEDDisplay>("GaugeScore");
    auto *track = q.child<QSlider>("TrackBar1");
    EXPECT_EQ(track->maximum(), 8);
    // Box texts begin with a space; in a Spanish quiz the question is the English word and the
    // answers are the Spanish ones.
    EXPECT_EQ(q.edit(0)->text().left(5), QStringLiteral(" word"));
    EXPECT_TRUE(q.edit(1)->text().startsWith(QStringLiteral(" palabra")));
    // One right of eight: 12.
    for (int i = 1; i <= 8; ++i) {
        // After each of the first seven answers the displays are checked against 1 right out of i
        // shown: 100 and white after the first, 50 and yellow after the second, then 33, 25, 20,
        // 17 and 14, all red.
        if (i <= 7) {
            q.answer(i == 1);
            EXPECT_EQ(track->value(), i);
            const int percent = QuizEngine::ScorePercent(1, i);
            EXPECT_EQ(meter->Position(), percent);
            EXPECT_EQ(static_cast<int>(display->Value()), percent);
            EXPECT_EQ(display->ColorLED(), QuizEngine::scoreColour(percent));
            EXPECT_EQ(meter->Colors()->Section3(), QuizEngine::scoreColour(percent));
        } else {
            // The eighth answer ends the run; 1 of 8 is 12.5, rounded to the even 12.
            q.answer(false);
        }
    }
    ASSERT_FALSE(q.messages().shown.empty());
    EXPECT_EQ(q.messages().shown.back().kind, "information");
    EXPECT_EQ(q.messages().shown.back().text, QStringLiteral("Your Score is 12"));
    // Ending a run shows the score as an information message and hides the window.
    EXPECT_TRUE(q.form.isHidden());

    // Shown again: a fresh run with the displays at their start.
    q.form.show();
    // Showing a hidden form starts afresh: the meter, display and track bar go back to 0 and the
    // engine's shown count to 1.
    EXPECT_EQ(meter->Position(), 0);
    EXPECT_EQ(static_cast<int>(display->Value()), 0);
    EXPECT_EQ(track->value(), 0);
    EXPECT_EQ(q.form.engine().ShownCount(), 1);
}

TEST(QuizWindow, WordLengthsChooseTheirSizes)
{
    Quiz q(4);
    // Lengths on either side of the limits the test checks: 24 and 25 foreign characters for the
    // answer boxes.
    q.ctx->scene.SceneEnglish[1] = std::string(15, 'a');
    q.ctx->scene.SceneEnglish[2] = std::string(16, 'b');
    q.ctx->scene.SceneForeign[1] = std::string(24, 'x');
    q.ctx->scene.SceneForeign[2] = std::string(25, 'y');
    q.form.show();
    // Each pass answers right and redraws the boxes; the loop stops once the run ends and the form
    // hides, after at most four questions.
    for (int run = 0; run < 4 && q.form.isVisible(); ++run) {
        for (int k = 1; k <= 4; ++k) {
            const QString text = q.edit(k)->text();
            EXPECT_TRUE(text.startsWith(QLatin1Char(' ')));
            const int cell = QFontMetrics(q.edit(k)->font()).height();
            // A 24-character answer gets a font whose line height is over 20 and at most 24
            // pixels; a 25-character answer one of at most 20.
            if (text == QStringLiteral(" ") + QString(24, QLatin1Char('x'))) {
                EXPECT_LE(cell, 24);
                EXPECT_GT(cell, 20);
            }
            if (text == QStringLiteral(" ") + QString(25, QLatin1Char('y')))
                EXPECT_LE(cell, 20);
        }
        q.answer(true);
    }
}

TEST(QuizWindow, QuestionSizeInPointsByLength)
{
    for (int length : {15, 16}) {
        Quiz q(4);
        for (int i = 1; i <= 4; ++i)
            q.ctx->scene.SceneEnglish[i] = std::string(length - 1, 'q') + std::to_string(i);
        q.form.show();
        const QFont expected = fontByPoints(QStringLiteral("times new roman"), length == 15 ? 32 : 24);
        EXPECT_EQ(q.edit(0)->font().family(), expected.family()) << length;
        // Face and pixel size are compared with those fontByPoints gives for the expected points.
        EXPECT_EQ(q.edit(0)->font().pixelSize(), expected.pixelSize()) << length;
    }
}

TEST(QuizWindow, KoreanDrawsTheQuestionInsteadOfTypingIt)
{
    Quiz q(4, "KOREAN");
    q.form.show();
    // For Korean the question box is hidden and Panel1 is visible in its stead.
    EXPECT_TRUE(q.edit(0)->isHidden());
    EXPECT_TRUE(q.child("Panel1")->isVisible());
    // Korean questions are the foreign words, answered in English.
    EXPECT_TRUE(q.edit(1)->text().startsWith(QStringLiteral(" word")));
}

TEST(QuizWindow, RussianAnswersInTheCyrillicFace)
{
    Quiz q(4, "RUSSIAN");
    q.form.show();
    // Every answer box takes this face, while the question stays typed in Edit0.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(q.edit(k)->font().family(), QStringLiteral("riraduri"));
    EXPECT_FALSE(q.edit(0)->isHidden());
}

TEST(QuizWindow, TooFewWordsSayWhyAndCloseAgain)
{
    Quiz q(3);
    q.form.show();
    // With three words there is exactly one message, naming the minimum, and the form closes
    // again.
    ASSERT_EQ(q.messages().shown.size(), 1u);
    EXPECT_TRUE(q.messages().shown[0].text.contains(QStringLiteral("at least 4")));
    EXPECT_TRUE(q.form.isHidden());
}

TEST(QuizWindow, ShowingAnOpenQuizKeepsItsRun)
{
    Quiz q(6);
    q.form.show();
    // A second show while the form is open keeps the run: after one right answer the engine stands
    // at the second question with one right.
    q.answer(true);
    q.form.show();
    q.form.raise();
    EXPECT_EQ(q.form.engine().ShownCount(), 2);
    EXPECT_EQ(q.form.engine().RightCount(), 1);
}

TEST(QuizWindow, TabReachesTheQuestionAndEachAnswerAndItsButton)
{
    Quiz q(6);
    q.form.show();
    // Key events go to the active window, so the test waits for activation before sending any
    // keys.
    QApplication::setActiveWindow(&q.form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&q.form));
    // Close has the focus when the window opens; Tab goes to the question,
    // then down the answers, each box and then its button, and back to Close,
    // passing over the track bar.
    QPushButton *close = q.child<QPushButton>("BitBtn1");
    EXPECT_EQ(QApplication::focusWidget(), close);
    std::vector<QWidget *> visited;
    // Ten Tab presses: the question, the four boxes each followed by its button, then back to
    // Close.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    const std::vector<QWidget *> expected = {q.edit(0), q.edit(1), q.answerButton(1), q.edit(2), q.answerButton(2),
                                             q.edit(3), q.answerButton(3), q.edit(4), q.answerButton(4), close};
    EXPECT_EQ(visited, expected);
    // The boxes are read, not typed in.
    for (int k = 0; k <= 4; ++k) {
        EXPECT_TRUE(q.edit(k)->isReadOnly()) << k;
        const QString before = q.edit(k)->text();
        q.edit(k)->setFocus();
        // Typing into a read-only box must leave its text as it was.
        QTest::keyClicks(q.edit(k), QStringLiteral("xy"));
        EXPECT_EQ(q.edit(k)->text(), before) << k;
    }
    QPushButton *right = q.answerButton(q.form.engine().CorrectSlot());
    right->setFocus();
    // Space presses a focused button as a click does, answering that slot.
    QTest::keyClick(right, Qt::Key_Space);
    EXPECT_EQ(q.form.engine().RightCount(), 1);
    close->setFocus();
    // Close during a run hides the form without any score message.
    QTest::keyClick(close, Qt::Key_Space);
    EXPECT_TRUE(q.form.isHidden());
    EXPECT_EQ(q.messages().shown.size(), 0u); // closing mid-run says nothing

    // Alt+C, Close's underlined letter, closes it from any box.
    q.form.show();
    QApplication::setActiveWindow(&q.form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&q.form));
    q.edit(2)->setFocus();
    // Sent to Edit2 so the mnemonic has to reach Close from a box that holds the focus.
    QTest::keyClick(q.edit(2), Qt::Key_C, Qt::AltModifier);
    // A mnemonic presses its button as a click does, shown pressed a moment.
    EXPECT_TRUE(QTest::qWaitFor([&] { return q.form.isHidden(); }, 2000));
}

// The keys 1 to 4 choose the answer with that number, wherever the focus is
// in the window.
TEST(QuizWindow, NumberKeysChooseTheirAnswer)
{
    // Focus starts in the question, an answer box, an answer button and Close in turn.
    for (QString focus : {QStringLiteral("Edit0"), QStringLiteral("Edit3"), QStringLiteral("SpeedButton2"),
                          QStringLiteral("BitBtn1")}) {
        Quiz q(6);
        q.form.show();
        QApplication::setActiveWindow(&q.form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&q.form));
        q.child(focus)->setFocus();
        const int right = q.form.engine().CorrectSlot();
        // Qt::Key_0 + slot is the digit key for that slot, for example Key_3 for slot 3.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(Qt::Key_0 + right));
        EXPECT_EQ(q.form.engine().RightCount(), 1) << focus.toStdString();
        EXPECT_EQ(q.form.engine().ShownCount(), 2) << focus.toStdString();
        const int wrong = q.form.engine().CorrectSlot() % 4 + 1;
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(Qt::Key_0 + wrong));
        EXPECT_EQ(q.form.engine().RightCount(), 1) << focus.toStdString();
        EXPECT_EQ(q.form.engine().ShownCount(), 3) << focus.toStdString();
        // 5 and 0 name no answer, so the shown count must stay at 3.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5); // no fifth answer
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
        EXPECT_EQ(q.form.engine().ShownCount(), 3) << focus.toStdString();
        // Hidden before the next pass builds a fresh fixture.
        q.form.hide();
    }
}

TEST(QuizWindow, AKoreanQuestionIsDrawnOnItsPicture)
{
    Quiz q(4, "KOREAN");
    for (int i = 1; i <= 4; ++i)
        q.ctx->scene.SceneForeign[i] = "\x88\x61"; // one syllable
    q.form.show();
    // The image the form draws the Korean question on, read back pixel by pixel.
    const QImage &picture = q.child<PictureBox>("PanImage")->canvas();
    // The area is cleared to white and something is drawn on it.
    bool white = false, ink = false;
    // Scanning from 2 leaves out the first two rows and columns; the test needs at least one white
    // pixel and at least one of any other colour.
    for (int y = 2; y < picture.height(); ++y)
        for (int x = 2; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            white = white || c == Qt::white;
            ink = ink || c != Qt::white;
        }
    EXPECT_TRUE(white);
    EXPECT_TRUE(ink);
}

namespace {

// Every colour channel must lie within tolerance of the other colour's; alpha is not compared.
bool nearColour(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of `image` inside `area` near `colour`, and those that are dark.
int pixelsNear(const QImage &image, QRect area, QColor colour, int tolerance = 40)
{
    int count = 0;
    // Clipped to the image so that an area reaching past its edge reads no pixel outside it.
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += nearColour(image.pixelColor(x, y), colour, tolerance);
    return count;
}

// The rows and columns of `area` that hold the word's ink: pixels that are
// neither the box's colour nor near it.
QRect inkBounds(const QImage &image, QRect area, QColor base)
{
    // Grows one pixel at a time and stays a null, empty rectangle when no pixel is more than 60
    // away from base on some channel.
    QRect bounds;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!nearColour(image.pixelColor(x, y), base, 60))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

// The window's font is "System", bold and teal, and its boxes have none of
// their own: the question and the answers are written bold, in teal.
TEST(QuizWindow, QuestionAndAnswersAreBoldAndTeal)
{
    const QColor teal(0, 128, 128);
    Quiz q(4);
    for (int i = 1; i <= 4; ++i) {
        q.ctx->scene.SceneEnglish[i] = "hammer" + std::to_string(i);
        q.ctx->scene.SceneForeign[i] = "martillo" + std::to_string(i);
    }
    q.form.show();
    const QImage shot = q.form.grab().toImage();
    for (int k = 0; k <= 4; ++k) {
        QLineEdit *box = q.edit(k);
        EXPECT_TRUE(box->font().bold()) << "Edit" << k;
        // Inset by 3 pixels on each side to keep the box frame out of the count.
        const QRect inside = box->geometry().adjusted(3, 3, -3, -3);
        EXPECT_GT(pixelsNear(shot, inside, teal), 40) << "Edit" << k << ": no teal word";
        // Fewer than 5 pixels within 60 of black means the text is not drawn in black.
        EXPECT_LT(pixelsNear(shot, inside, Qt::black, 60), 5) << "Edit" << k << ": the word is black";

        // Heavier than the same text in the same face and size, not bold.
        QFont regular = box->font();
        regular.setBold(false);
        QImage reference(box->size(), QImage::Format_RGB32);
        reference.fill(Qt::white);
        QPainter painter(&reference);
        painter.setFont(regular);
        painter.setPen(teal);
        // The same text drawn non-bold in teal on white, left-aligned and vertically centred,
        // gives the amount of ink the regular weight leaves.
        painter.drawText(reference.rect(), Qt::AlignVCenter | Qt::AlignLeft, box->text());
        painter.end();
        const int regularInk = pixelsNear(reference, reference.rect(), teal);
        // The box must hold more than six fifths of that: with 100 regular teal pixels it needs
        // over 120.
        EXPECT_GT(pixelsNear(shot, inside, teal), regularInk * 6 / 5) << "Edit" << k << ": not bold";
    }
}

// Every box but Edit2 takes the height of its font whenever the font
// changes, the top kept, so that descenders and tone marks are not cut.
TEST(QuizWindow, BoxesTakeTheHeightOfTheirFont)
{
    Quiz q(4);
    for (int i = 1; i <= 4; ++i) {
        q.ctx->scene.SceneEnglish[i] = "grapes" + std::to_string(i);
        // Edit2's word is 26 characters and the others are shorter, so the boxes get fonts of
        // different sizes.
        q.ctx->scene.SceneForeign[i] = i == 2 ? std::string(26, 'g') : "light bulb" + std::to_string(i);
    }
    q.form.show();
    // Tops from the design, which must hold whatever heights the boxes take.
    const int tops[] = {12, 96, 152, 208, 264};
    for (int k = 0; k <= 4; ++k) {
        QLineEdit *box = q.edit(k);
        EXPECT_EQ(box->y(), tops[k]) << "Edit" << k;
        const int cell = QFontMetrics(box->font()).height();
        if (k == 2) {
            EXPECT_EQ(box->height(), 33) << "Edit2 has no auto-size";
            continue;
        }
        // Each auto-sized box is the font's line height plus 8.
        EXPECT_EQ(box->height(), cell + 8) << "Edit" << k;
    }
    // The question's descenders are drawn whole, clear of the box's edge.
    const QImage shot = q.edit(0)->grab().toImage();
    // The question box's base is cyan; ink is every pixel more than 60 away from it on some
    // channel.
    const QRect ink = inkBounds(shot, shot.rect().adjusted(3, 3, -3, -3), QColor(0, 255, 255));
    ASSERT_FALSE(ink.isEmpty());
    // The lowest row of ink must end more than 4 pixels above the box's bottom.
    EXPECT_LT(ink.bottom(), shot.height() - 4) << "the descenders reach the box's edge";
    // A shorter word in a smaller face shrinks the box again.
    const int tall = q.edit(0)->height();
    for (int i = 1; i <= 4; ++i)
        q.ctx->scene.SceneEnglish[i] = std::string(20, 'w') + std::to_string(i);
    // Hiding and then showing starts a fresh run that reads the changed words.
    q.form.hide();
    q.form.show();
    EXPECT_LT(q.edit(0)->height(), tall);
    EXPECT_EQ(q.edit(0)->height(), QFontMetrics(q.edit(0)->font()).height() + 8);
    EXPECT_EQ(q.edit(0)->y(), 12);
}
