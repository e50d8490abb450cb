#pragma once

#include "scripts/word_boxes.h"

#include <QWidget>

#include <array>
#include <memory>

class AppContext;
class HighlightFrame;
class MarkerLabel;
class MediaPlayer;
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

    explicit TFaceForm(AppContext &context, QWidget *parent = nullptr);
    ~TFaceForm() override;

    // Controls, by their names in the window's design.
    QFrame *BigPanel = nullptr;
    PictureBox *Image1 = nullptr;
    HighlightFrame *Bevel1 = nullptr;
    QFrame *Panel1 = nullptr;
    PictureBox *PanImage = nullptr;
    QLineEdit *EnglishOutput = nullptr;
    QLineEdit *ForeignOutput = nullptr;
    QLineEdit *MiddleOutput = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QPushButton *BitBtn4 = nullptr;
    QPushButton *BitBtn5 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

    MediaPlayer *mediaPlayer() const { return MediaPlayer1.get(); }
    MarkerLabel *marker(int region) const;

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
    void ShowPlainWord(int region);
    // Plays segment n of the scene's sound file; returns when it has played.
    void PlayWave(int n);

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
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
    void showWordOnPicture(int region);
    void paintPanelRectWhite();
    // Runs a handler's body; a failure is shown as the application's error
    // message and ends the handler.
    template <typename Body>
    void guarded(Body body);

    AppContext &context_;
    std::unique_ptr<MediaPlayer> MediaPlayer1;
    WordBoxes boxes_;
};
