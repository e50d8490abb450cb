#pragma once

#include "widgets/controls_made.h"
#include "core/edge_rect.h"
#include "quiz/quiz_engine.h"

#include <QWidget>

#include <array>
#include <memory>

class AppContext;
class BevelPanel;
class EditBox;
class LineEditBox;
class PainterCanvas;
class PictureBox;
class QLabel;
class QPushButton;
class QSlider;
class QStatusBar;
class TLEDDisplay;
class TLEDMeter;

// The quiz window: one multiple-choice question per word of the open scene,
// four answer boxes with a button each, the score on an LED bar meter and an
// LED number, the run's progress on a track bar. Every showing from hidden
// starts a new run on the scene that is open.
class TQuizForm : public QWidget, private QuizDisplay {
    Q_OBJECT
public:
    static constexpr int kWidth = 559;
    static constexpr int kHeight = 404;

    explicit TQuizForm(AppContext &context, QWidget *parent = nullptr,
                       ControlsMade controls = ControlsMade::AtCreation);
    ~TQuizForm() override;

    // Makes the window's controls unless made already.
    void makeControls() { controls_.make(); }

    const QuizEngine &engine() const { return engine_; }
    void setRandom(QuizRandom random) { engine_ = QuizEngine(std::move(random)); }

    void SpeedButtonClick(int button);
    void BitBtn1Click();

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void FormShow();
    // QuizDisplay: what the engine shows.
    void PutQuizReg(int wordNo, int box, std::string_view word) override;
    void showQuestionWord(std::string_view word) override;
    void showScore(int shown, int percent, QColor colour) override;
    void runOver(int percent) override;

    AppContext &context_;
    QuizEngine engine_;
    // Made at creation or when first asked for (createControls).
    ControlsOnce controls_{[this] { createControls(); }};

    // Controls, by their names in the window's design.
    std::array<EditBox *, 5> Edit{};              // Edit0: the question; Edit1..Edit4: the answers
    QPushButton *BitBtn1 = nullptr;               // Close
    std::array<QPushButton *, 5> SpeedButton{};   // SpeedButton1..4: answer with box 1..4 (also keys 1..4)
    BevelPanel *Panel1 = nullptr;                 // frame of the drawn question (Korean)
    PictureBox *PanImage = nullptr;               // surface the Korean question is drawn on
    QLabel *Label1 = nullptr;                     // "Score"
    QStatusBar *StatusBar1 = nullptr;             // an empty bar along the bottom
    TLEDMeter *Gauge1 = nullptr;                  // the score as a column of LEDs
    TLEDDisplay *GaugeScore = nullptr;            // the score as three digits
    QSlider *TrackBar1 = nullptr;                 // questions shown so far
    std::array<std::unique_ptr<LineEditBox>, 5> boxes_; // the edit boxes as word boxes
    std::unique_ptr<PainterCanvas> panCanvas_;    // draws on PanImage
    EdgeRect panelRect_;                          // the area the last question cleared
};
