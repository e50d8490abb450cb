#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

// A media-layer failure; the text is shown to the user as it stands.
class MediaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a play goes.
struct PlayOptions {
    // Returns only when the last sample has been played; otherwise at once.
    bool wait = false;
    // The completion notice (onNotify) follows later on the window thread.
    bool notify = false;
};

// Plays stretches of one wave file. Positions are sample frames of the file.
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;

    // Opens the file (an open file is closed first). Throws MediaError, whose
    // text names the file as `displayName` (the name as the data writes it)
    // or, when that is empty, by its path.
    virtual void open(const std::filesystem::path &file, const std::string &displayName = {}) = 0;
    // Positions are counted in samples (the only time format there is).
    virtual void setTimeFormatSamples() = 0;
    // Length of the open file in samples; 0 when nothing is open.
    virtual long length() const = 0;
    // Plays the frames from..to, waiting and with a notice as `options` say
    // (play(from, to, {.wait = true, .notify = true})). A stretch that cannot
    // be played plays nothing and reports nothing.
    virtual void play(long from, long to, PlayOptions options) = 0;
    // Cuts playback off at once.
    virtual void stop() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // The completion notice; runs on the window thread.
    std::function<void()> onNotify;
    // Runs once in each waiting play, on the thread that called play(), when
    // the wait begins: as soon as the stretch's first samples are with the
    // sound server, or at once when it cannot be played. What the caller
    // does here happens while the sound plays.
    std::function<void()> onPlaying;
};
