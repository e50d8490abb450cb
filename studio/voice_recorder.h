#pragma once

#include <QObject>
#include <QString>

// Records a voice from the desktop's default microphone into a new wave
// file of a project's folder. The recording runs off the window thread; its
// level and its end come back as signals on the thread that made the
// recorder.
class VoiceRecorder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts recording into a new wave file of `dir`, named `fileName` or,
    // when that is taken, the first free name like it (a file already there
    // is never replaced). Returns at once. Does nothing while a recording
    // runs or is being written.
    virtual void start(const QString &dir, const QString &fileName) = 0;
    // Ends the recording and writes its file: finished() or failed() follows.
    virtual void stop() = 0;
    // Ends the recording and keeps nothing; no signal follows.
    virtual void cancel() = 0;
    // From start() until finished(), failed() or cancel().
    virtual bool isRecording() const = 0;

signals:
    // The loudest sample of the last moment (0 to 1, full scale), about
    // twenty times a second while recording.
    void level(float peak);
    // The recording is in `file` (written whole, synced, in place).
    void finished(const QString &file);
    // Nothing was kept: one sentence that says why, for the user.
    void failed(const QString &message);
};
