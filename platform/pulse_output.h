#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

struct pa_context;
struct pa_sample_spec;
struct pa_stream;
struct pa_threaded_mainloop;

// One connection to the sound server (PulseAudio, or PipeWire's pulse
// service) through which one stretch of 16-bit samples plays at a time.
//
// play() returns only when the server has played the last sample (it drains
// the stream), so a stretch never loses its tail and whatever plays next
// cannot start early. cut() ends the stretch at once and may be called from
// any thread. The connection is made on the first play and made again after
// the server went away; every wait on the server is bounded in time.
class PulseOutput {
public:
    enum class Result { Played, Cut, Failed };

    // Fills `buffer` with up to `frames` interleaved frames and returns how
    // many it filled; 0 ends the stretch early.
    using Source = std::function<long(std::int16_t *buffer, long frames)>;

    PulseOutput();
    ~PulseOutput();

    PulseOutput(const PulseOutput &) = delete;
    PulseOutput &operator=(const PulseOutput &) = delete;

    // The count of cuts so far. A play handed the count read before it was
    // started is cut by every cut() made since, even one made before the
    // play reached the server (as when a worker thread has not run yet).
    std::uint64_t cutCount() const;

    // Plays `frames` frames taken from `source` and returns when they have
    // been played, when the play is cut, or when the server fails.
    Result play(int channels, int sampleRate, long frames, const Source &source, std::uint64_t cutCount);

    // Cuts the play in progress (and any play started under an older count).
    void cut();

private:
    using Clock = std::chrono::steady_clock;

    // Connects unless connected; false when that fails, times out or is cut.
    bool connectLocked(Clock::time_point deadline, std::uint64_t cutCount);
    Result feedLocked(pa_stream *stream, const pa_sample_spec &spec, long frames, const Source &source,
                      std::uint64_t cutCount);
    void dropContextLocked();
    void waitLocked(Clock::time_point deadline);
    bool isCutLocked(std::uint64_t count) const { return cuts_ != count; }

    static void signalCallback(pa_context *, void *self);
    static void streamSignalCallback(pa_stream *, void *self);
    static void writeCallback(pa_stream *, std::size_t, void *self);

    pa_threaded_mainloop *loop_ = nullptr;
    pa_context *context_ = nullptr;
    pa_stream *stream_ = nullptr;  // the stretch now playing
    std::uint64_t cuts_ = 0;
};
