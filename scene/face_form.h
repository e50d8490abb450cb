#pragma once

#include "app/bounded_text.h"
#include "app/capacities.h"
#include "app/controls_made.h"
#include "app/edge_rect.h"
#include "mainwindow/scene_hand_over.h"
#include "platform/line_edit_box.h"
#include "scene/marker_number_entry.h"

#include <QElapsedTimer>

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class AppContext;
class HighlightFrame;
class MarkerLabel;
class MediaPlayer;
class PainterCanvas;
class PictureBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTimer;

// The scene window: the scene's picture with a numbered marker per word, the
// word display and the Repeat, Cycle, Quiz, Contents and Exit buttons.
// Showing the window loads the scene that the main window handed over.
class TFaceForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 622;
    static constexpr int kHeight = 443;

    explicit TFaceForm(AppContext &context, QWidget *parent = nullptr,
                       ControlsMade controls = ControlsMade::AtCreation);
    ~TFaceForm() override;

    // Makes the window's controls unless made already.
    void makeControls();

    MediaPlayer *mediaPlayer() const { return MediaPlayer1.get(); }
    // The marker of region r of the open scene; null when it has none.
    MarkerLabel *marker(int region) const;
    // A segment is playing (set when a play starts, cleared by its notice).
    bool soundBusy() const { return SoundBusy == 1; }
    // Samples of the scene's sound file, as the last play measured it.
    int soundLength() const { return SoundLength; }
    // The area the picture-drawn words are cleared to before each word.
    EdgeRect panelRect() const { return PanelRect; }

    // Handlers.
    void LabelsMouseMove(int region);
    void LabelsClick(int region);
    void LabelsUpClick(int region);
    void Image1MouseMove();
    void MediaPlayer1Notify();
    void Timer1Timer();
    void Timer2Timer();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();

    void ShowWord(int region);
    // Plays segment n of the scene's sound file; returns when it has played.
    // Throws when the file cannot be opened; the handlers show that once and
    // end, and end silently at every later play of a recording that could
    // not be opened.
    void PlayWave(int n);

    void setVisible(bool visible) override;
    // Shows the scene the main window hands over. A scene that is open
    // already is closed first, as Contents closes it, so that the new topic
    // is read and the old one's words stop.
    void openTopic(const SceneHandOver &scene);

signals:
    // The Quiz button: the quiz is to run on the open scene.
    void quizRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Digits typed in the window press the marker of that number.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void prepareFonts();
    void FormShow();
    void FormClose();
    void arrangeForLanguage();
    void restoreDesignArrangement();
    void buildPaths();
    void createMarkers();
    void freeMarkers();
    void placeFrame(int region);
    void stopCycle();
    void playList(int region);
    void clearPanel();
    // What arrived while a play was waiting and takes effect once it returns.
    // (A screen reader's press on a marker arrives as a call, not as input,
    // so the window holds it itself.)
    enum class Held { Notice, Timer1Tick, Timer2Tick, MarkerPress, MarkerRelease };
    struct HeldEvent {
        Held what;
        int region = 0; // the marker of a press or release
        bool operator==(const HeldEvent &) const = default;
    };
    // True (and the event held) while a play waits.
    bool holdDuringPlay(Held what, int region = 0);
    void replayHeld();
    // While a play waits, the pointer's moves stay queued with the rest of
    // the input; the frame follows the pointer from where it is seen to be,
    // looked at from the play's start (watchPointer) to its end.
    void watchPointer();
    void followPointer();
    void showBoxWords(int region);
    void markerNumberPause();
    // Runs a handler's body; a failure is shown as the application's error
    // message and ends the handler.
    template <typename Body>
    void guarded(Body body);

    AppContext &context_;
    bool controlsMade_ = false;

    // Controls, by their names in the window's design.
    QFrame *BigPanel = nullptr;            // sunken frame around everything
    PictureBox *Image1 = nullptr;          // the scene picture
    HighlightFrame *Bevel1 = nullptr;      // frame around the pointed-at marker
    QFrame *Panel1 = nullptr;              // word display and buttons
    PictureBox *PanImage = nullptr;        // drawing surface of picture-drawn words
    QLineEdit *EnglishOutput = nullptr;    // English word
    QLineEdit *ForeignOutput = nullptr;    // foreign word
    QLineEdit *MiddleOutput = nullptr;     // pinyin line of Chinese words
    QPushButton *BitBtn1 = nullptr;        // Repeat
    QPushButton *BitBtn2 = nullptr;        // Cycle / Stop
    QPushButton *BitBtn3 = nullptr;        // Quiz
    QPushButton *BitBtn4 = nullptr;        // Contents: back to the topics
    QPushButton *BitBtn5 = nullptr;        // Exit
    QTimer *Timer1 = nullptr;              // follow-up: the next segment of a word's list
    QTimer *Timer2 = nullptr;              // cycle: the next word
    std::unique_ptr<MediaPlayer> MediaPlayer1; // plays the scene's sound segments
    std::array<MarkerLabel *, kMaxRegions + 1> markers_{}; // "Labels" + r, made at each showing
    std::unique_ptr<PainterCanvas> panCanvas_; // draws the picture-drawn words on PanImage
    std::unique_ptr<LineEditBox> englishBox_;  // EnglishOutput, MiddleOutput and ForeignOutput
    std::unique_ptr<LineEditBox> middleBox_;   // as the box renderers fill them
    std::unique_ptr<LineEditBox> foreignBox_;
    MarkerNumberEntry numberEntry_;   // digits typed towards a marker's number
    QTimer *numberPause_ = nullptr;   // the pause after a first digit
    QElapsedTimer numberClock_;       // when the digits were typed

    // The scene handed over last, in the sizes the window has always held
    // it in. A hand-over without a topic leaves CurrentTopic as it was.
    BoundedText<8> TopicNo;
    BoundedText<16> UnitDir;
    int CurrentTopic = 0;
    // The open scene's files, built from the hand-over at each showing.
    std::string CoordFileName;
    BoundedText<72> SceneSoundFile;
    std::string ScenePictureFile;
    EdgeRect PanelRect;

    // Playing state.
    // The scene's recording could be opened: set at each showing, cleared
    // when an open fails. A play of a recording that could not be opened is
    // silent, since its failure has been reported once already.
    bool recordingOpened_ = false;
    int SoundBusy = 0;
    int SoundLength = 0;
    int FrameRegion = 0;
    int LastRegion = 0;
    int CycleRegion = 0;
    int CurrentRegion = 0;
    int ListPos = 0;
    int CurrentSound = 0;

    // Plays under way on this window: while one waits, the window goes on
    // painting, but timer ticks and notices wait for it as the learner's
    // input does, so the words follow one another as if the play held the
    // thread.
    int playsWaiting_ = 0;
    std::vector<HeldEvent> held_;
    QTimer *pointerWatch_ = nullptr; // looks at the pointer while a play waits
    QPoint lastPointer_;             // where it was last seen
    // Counts the closings, so that a handler whose play a closing ended plays
    // nothing more.
    int closings_ = 0;
};
