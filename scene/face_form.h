#pragma once

#include "core/bounded_text.h"
#include "core/capacities.h"
#include "widgets/controls_made.h"
#include "core/edge_rect.h"
#include "scene/scene_hand_over.h"
#include "platform/line_edit_box.h"
#include "scene/scene_markers.h"
#include "scene/scene_playback.h"

#include <QPoint>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class AppContext;
class HighlightFrame;
class MarkerKeys;
class MarkerLabel;
class MediaPlayer;
class PainterCanvas;
class PictureBox;
class QFrame;
class EditBox;
class QLineEdit;
class QPushButton;
class QTimer;
class WordDisplay;

// The scene window: the scene's picture with a numbered marker per word, the
// word display and the Repeat, Cycle, Quiz, Contents and Exit buttons.
// Showing the window loads the scene that the main window handed over. What
// plays is the playback's (ScenePlayback); how a word shows, the word
// display's (WordDisplay). The window owns the controls and wires them.
class TFaceForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 622;
    static constexpr int kHeight = 443;

    explicit TFaceForm(AppContext &context, QWidget *parent = nullptr,
                       ControlsMade controls = ControlsMade::AtCreation);
    ~TFaceForm() override;

    // Makes the window's controls unless made already.
    void makeControls() { controls_.make(); }

    MediaPlayer *mediaPlayer() const { return MediaPlayer1.get(); }
    // The marker of region r of the open scene; null when it has none.
    MarkerLabel *marker(int region) const { return markers_.at(region); }
    // A segment is playing (set when a play starts, cleared by its notice).
    bool soundBusy() const { return playback_->soundBusy(); }
    // Samples of the scene's sound file, as the last play measured it.
    int soundLength() const { return playback_->soundLength(); }
    // The area the picture-drawn words are cleared to before each word.
    EdgeRect panelRect() const;

    // Handlers. What plays is the playback's to decide.
    void LabelsMouseMove(int region);
    void LabelsClick(int region) { playback_->press(region); }
    void LabelsUpClick(int region) { playback_->release(region); }
    void Image1MouseMove();
    void MediaPlayer1Notify() { playback_->notice(); }
    void Timer1Timer() { playback_->tick1(); }
    void Timer2Timer() { playback_->tick2(); }
    void BitBtn1Click() { playback_->repeat(); }
    void BitBtn2Click() { playback_->cycleButton(); }
    void BitBtn3Click() { emit quizRequested(); }
    void BitBtn4Click();
    void BitBtn5Click();

    // Shows the word of region r in this showing's word display.
    void ShowWord(int region);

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
    void createControls();
    void FormCreate();
    void prepareFonts();
    void FormShow();
    void FormClose();
    void arrangeForLanguage();
    std::unique_ptr<WordDisplay> makeWordDisplay() const;
    void buildPaths();
    void createMarkers();
    // While a play waits, the pointer's moves stay queued with the rest of
    // the input; the frame follows the pointer from where it is seen to be.
    void framePointed();
    // The frame goes round the marker of `region`.
    void placeFrame(int region);
    // What the playback has the window do.
    ScenePlaybackView playbackView();
    void showError(const std::string &text);

    AppContext &context_;
    // Made at creation or when first asked for (createControls).
    ControlsOnce controls_{[this] { createControls(); }};

    // Controls, by their names in the window's design.
    QFrame *BigPanel = nullptr;                // sunken frame around everything
    PictureBox *Image1 = nullptr;              // the scene picture
    HighlightFrame *Bevel1 = nullptr;          // frame around the pointed-at marker
    QFrame *Panel1 = nullptr;                  // word display and buttons
    PictureBox *PanImage = nullptr;            // drawing surface of picture-drawn words
    EditBox *EnglishOutput = nullptr;          // English word
    EditBox *ForeignOutput = nullptr;          // foreign word
    EditBox *MiddleOutput = nullptr;           // pinyin line of Chinese words
    QPushButton *BitBtn1 = nullptr;            // Repeat
    QPushButton *BitBtn2 = nullptr;            // Cycle / Stop
    QPushButton *BitBtn3 = nullptr;            // Quiz
    QPushButton *BitBtn4 = nullptr;            // Contents: back to the topics
    QPushButton *BitBtn5 = nullptr;            // Exit
    QTimer *Timer1 = nullptr;                  // follow-up: the next segment of a word's list
    QTimer *Timer2 = nullptr;                  // cycle: the next word
    std::unique_ptr<MediaPlayer> MediaPlayer1; // plays the scene's sound segments
    SceneMarkers markers_;                     // "Labels" + r, made at each showing
    std::unique_ptr<PainterCanvas> panCanvas_; // draws the picture-drawn words on PanImage
    std::unique_ptr<LineEditBox> englishBox_;  // EnglishOutput, MiddleOutput and ForeignOutput
    std::unique_ptr<LineEditBox> middleBox_;   // as the box renderers fill them
    std::unique_ptr<LineEditBox> foreignBox_;
    MarkerKeys *markerKeys_ = nullptr;     // digits typed towards a marker's number
    // Where the pointer went during a waiting play: the region of a marker,
    // 0 for the picture; none when it did not move.
    std::optional<int> pointedInPlay_;

    // The scene handed over last, in the sizes the window has always held
    // it in. A hand-over without a topic leaves CurrentTopic as it was.
    BoundedText<8> TopicNo;
    BoundedText<16> UnitDir;
    int CurrentTopic = 0;
    // The open scene's files, built from the hand-over at each showing.
    std::string CoordFileName;
    BoundedText<72> SceneSoundFile;
    std::string ScenePictureFile;
    int FrameRegion = 0; // the marker the frame was last put round

    std::unique_ptr<WordDisplay> display_;    // how this showing shows its words
    std::unique_ptr<ScenePlayback> playback_; // what plays, through MediaPlayer1
};
