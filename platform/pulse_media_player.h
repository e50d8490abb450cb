#pragma once

#include "core/media_player.h"
#include "platform/pulse_output.h"

#include <memory>
#include <thread>

class PulseServer;
class QObject;
class SoundFile;

// The media player of this system: libsndfile decodes the wave file, the
// sound server (PulseAudio, or PipeWire's pulse service) plays it.
//
// A waiting play returns when the server has played the stretch's last
// sample. Meanwhile the calling thread (when it is the player's thread and an
// application runs) goes on with its events — paints, timers, queued calls —
// but user input stays queued until the play has returned. stop() or close()
// from such an event ends the wait; the player must outlive the wait. A play without wait runs on a worker thread of the
// player; stop(), close(), open(), a new play and destruction cut it and
// join the worker. A new play cuts the one still running.
//
// A waiting play runs onPlaying as soon as the stretch's first samples are
// with the server (or at once when it cannot play), then waits.
//
// The completion notice is posted to the thread that made the player (the
// window thread) as a queued event, so after a waiting play it runs only
// once the play call has returned and control is back in the event loop.
// Only a stretch that played to its end is reported; one that was cut or
// that the server dropped is not. A notice still queued when the player is
// destroyed is discarded; one queued before close() still arrives, since the
// stretch did play.
//
// The player is used from one thread (the one that made it), apart from its
// own worker.
class PulseMediaPlayer : public MediaPlayer {
public:
    // Plays through `server`, the program's connection to the sound server,
    // or through a connection of its own.
    explicit PulseMediaPlayer(std::shared_ptr<PulseServer> server = nullptr);
    ~PulseMediaPlayer() override;

    PulseMediaPlayer(const PulseMediaPlayer &) = delete;
    PulseMediaPlayer &operator=(const PulseMediaPlayer &) = delete;

    void open(const std::filesystem::path &file, const std::string &displayName = {}) override;
    void setTimeFormatSamples() override;
    long length() const override;
    // `to` beyond the end is taken as the end; a negative `from`, a `from`
    // at or beyond the end or at or after `to`, no open file or no sound
    // server play nothing and report nothing.
    void play(long from, long to, PlayOptions options) override;
    void stop() override;
    void close() override;
    bool isOpen() const override;

    // Frames per second and channels of the open file; 0 when none is open.
    int sampleRate() const;
    int channels() const;

private:
    // Plays the frames from..to of the open file; returns when they have
    // played, or the play was cut or failed. True when the notice is due.
    bool run(long from, long to, bool notify, std::uint64_t cutCount, const std::function<void()> &started,
             std::optional<PulseOutput::Begun> begun = std::nullopt);
    // A waiting play: the stretch on the worker, the caller in an event loop
    // that leaves user input queued until the stretch has ended.
    void waitAnswering(long from, long to, bool notify, std::uint64_t cutCount, const std::function<void()> &started);
    // Reads the open file from where it stands, for the output.
    PulseOutput::Source fileSource() const;
    void postNotice();

    std::unique_ptr<QObject> noticeTarget_;
    std::unique_ptr<PulseOutput> output_;
    std::unique_ptr<SoundFile> file_;
    std::thread worker_;
};
