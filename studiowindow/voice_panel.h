#pragma once

#include "authoring/project.h"
#include "studiowindow/voice_services.h"

#include <QTemporaryDir>
#include <QVector>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The sound of one word: Record (Space starts and stops while the panel has
// the focus, Escape drops a recording under way), a level meter while
// recording, Play, Synthesize and Choose file. Play plays what a build will
// use: the recording decoded, its loudness evened and its silences cut.
//
// Recordings and chosen files are copied into the project's folder (its
// "sounds" folder) under new names, so that the folder stays whole when it
// is moved and every former take is still there for an undo. A recording,
// synthesis or file that cannot be used says why in the panel and leaves
// the word's sound as it was. The slow work (saving, decoding, speaking)
// runs off the window thread.
class VoicePanel : public QWidget {
    Q_OBJECT
public:
    // With the system's microphone, player, speech and file dialog.
    explicit VoicePanel(QWidget *parent = nullptr);
    explicit VoicePanel(VoiceServices services, QWidget *parent = nullptr);
    ~VoicePanel() override;

    // The word being edited: the project's folder (recordings are copied
    // there), its current sound, the speech synthesiser's voice of the
    // language and the text a synthesis says (the voice and text a build
    // uses for a synthesised sound that names neither). A call for another
    // word (another folder or sound) drops a recording under way and what
    // was being made for the former word; one with the same folder and
    // sound only takes the voice and text.
    void setWord(const QString &projectDir, const SoundSource &current, const QString &voice, const QString &text);

    bool isRecording() const { return state_ == State::Recording; }

signals:
    // A new recording or choice for the word (a file relative to the
    // project's folder, already copied there, or a synthesis); the window
    // makes it an undoable edit.
    void soundChosen(const SoundSource &sound);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class State { Idle, Recording, Working };

    // What a piece of work off the window thread gives back.
    struct Outcome {
        QString error;            // empty when it went well
        QString file;             // the file it made or chose
        bool made = false;        // whether the file is a new one of the project's folder
        QVector<qint16> prepared; // the sound as a build uses it
    };

    void toggleRecording();
    void cancelRecording();
    void play();
    void synthesize();
    void chooseFile();
    void recorded(const QString &file);
    void recordingFailed(const QString &message);
    void showLevel(float peak);

    // Runs `work` off the window thread, then `done` with its outcome on it,
    // unless the word changed meanwhile (then `dropped`).
    void runOffThread(std::function<Outcome()> work, std::function<void(const Outcome &)> done,
                      std::function<void(const Outcome &)> dropped = {});
    void playPrepared(const QVector<qint16> &samples, const QString &what);
    void choose(const SoundSource &sound, const QString &status);
    void say(const QString &status, bool problem = false);
    void updateControls();
    QString describe(const SoundSource &sound) const;

    VoiceServices services_;
    QString projectDir_;
    SoundSource current_;
    QString voice_;
    QString text_;
    State state_ = State::Idle;
    // Counts the words set, so that late results for a former one are dropped.
    unsigned word_ = 0;
    // The prepared sounds the player plays.
    QTemporaryDir scratch_;
    QString playing_;
    int plays_ = 0;

    QPushButton *recordButton_ = nullptr;     // starts and stops a recording from the microphone
    QProgressBar *levelMeter_ = nullptr;      // the microphone's level while recording
    QPushButton *playButton_ = nullptr;       // plays the word's sound as a build will use it
    QPushButton *synthesizeButton_ = nullptr; // has the speech synthesiser say the word instead
    QPushButton *chooseFileButton_ = nullptr; // takes a sound file from elsewhere
    QLabel *statusLabel_ = nullptr;           // what the word sounds like now, or why something failed
};
