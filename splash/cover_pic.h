#pragma once

#include <QDialog>

#include <memory>

class AppContext;
class CentredPicture;
class PictureButton;
class MediaPlayer;
class QFrame;
class QLabel;

// The cover window: the installation's cover picture, and its recording
// playing while the learner looks at the cover and then at the About window.
class TCoverPic : public QDialog {
    Q_OBJECT
public:
    explicit TCoverPic(AppContext &context, QWidget *parent = nullptr);
    ~TCoverPic() override;

    // The About window's showing, each time: loads the configured picture
    // into Image1, starts the configured recording at sample 45 without
    // waiting for it, then shows this window modally and returns when it has
    // closed. A picture or recording that fails is reported with the
    // application's error message and ends the showing there: the window is
    // not shown (and after a picture that fails nothing is played).
    void ShowCover();
    // Closes the media player, which stops the recording if it still plays.
    void CloseRecording();

    // "    Click Here": closes the window; the recording goes on.
    void OKButtonClick();

    MediaPlayer *mediaPlayer() const { return MediaPlayer1.get(); }

    // The window's outer size, frame included.
    static constexpr QSize kOuterSize{389, 434};

protected:
    bool event(QEvent *event) override;

private:
    // Makes the frame the outer size, and the client area what remains,
    // once the window system tells the frame; centred again.
    void fitFrame();
    void LoadCoverPicture();
    void StartRecording();

    AppContext &context_;

    // Controls, by their names in the window's design.
    QFrame *Panel1 = nullptr;                  // white frame around picture and name
    CentredPicture *Image1 = nullptr;          // the cover picture, centred at its own size
    QLabel *ProductName = nullptr;             // "Vocarama"
    QLabel *Version = nullptr;                 // "v1.1"
    PictureButton *OKButton = nullptr;           // "    Click Here": on to the About window
    std::unique_ptr<MediaPlayer> MediaPlayer1; // plays the cover recording
};
