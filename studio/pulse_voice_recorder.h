#pragma once

#include "studio/voice_recorder.h"

#include <chrono>
#include <memory>
#include <thread>

// The voice recorder of this system: the default source of the sound
// server (PulseAudio, or PipeWire's pulse service) through libpulse, mono
// 16-bit at 48000 Hz, the rate microphones and PipeWire run at, so that the
// server need not convert it and the one conversion is the build's. Each
// recording makes its own connection on a thread of its own.
class PulseVoiceRecorder : public VoiceRecorder {
    Q_OBJECT
public:
    static constexpr int kRate = 48000;
    // A recording stops by itself after this long (a word takes seconds; a
    // forgotten recording would otherwise grow without end).
    static constexpr int kMaxSeconds = 60;

    // `answerWithin`: how long the server may take to accept the connection
    // and the recording before the recording fails.
    explicit PulseVoiceRecorder(std::chrono::milliseconds answerWithin = std::chrono::seconds(5),
                                QObject *parent = nullptr);
    ~PulseVoiceRecorder() override;

    void start(const QString &dir, const QString &fileName) override;
    void stop() override;
    void cancel() override;
    bool isRecording() const override { return recording_; }

    // What the window thread and the recording thread share of one recording.
    struct Session;

private:
    // The recording thread's work, from connecting to the file in place.
    void run(Session &session, const QString &dir, const QString &fileName, unsigned generation);
    // Runs `deliver` on the recorder's thread unless the recording it
    // belongs to was cancelled or replaced meanwhile.
    void post(unsigned generation, std::function<void()> deliver);
    void join();

    std::chrono::milliseconds answerWithin_;
    std::shared_ptr<Session> session_;
    std::thread worker_;
    unsigned generation_ = 0;
    bool recording_ = false;
};
