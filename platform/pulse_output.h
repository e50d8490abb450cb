#pragma once

#include "platform/pulse_server.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct pa_context;
struct pa_sample_spec;
struct pa_stream;

// A way to the sound server (PulseAudio, or PipeWire's pulse service)
// through which one stretch of 16-bit samples plays at a time.
//
// play() returns only when the server has played the last sample (it drains
// the stream), so a stretch never loses its tail and whatever plays next
// cannot start early. cut() ends the stretch at once and may be called from
// any thread. The output plays through the connection it is given (its own
// when none is), made on the first play unless made before, and made again
// after the server went away; every wait on the server is bounded in time.
class PulseOutput {
public:
    enum class Result { Played, Cut, Failed };

    // Fills `buffer` with up to `frames` interleaved frames and returns how
    // many it filled; 0 ends the stretch early.
    using Source = std::function<long(std::int16_t *buffer, long frames)>;

    explicit PulseOutput(std::shared_ptr<PulseServer> server = std::make_shared<PulseServer>());
    ~PulseOutput();

    PulseOutput(const PulseOutput &) = delete;
    PulseOutput &operator=(const PulseOutput &) = delete;

    // The count of cuts so far. A play handed the count read before it was
    // started is cut by every cut() made since, even one made before the
    // play reached the server (as when a worker thread has not run yet).
    std::uint64_t cutCount() const;

    // A stretch whose first samples are with the server already (begin()).
    struct Begun {
        pa_stream *stream = nullptr; // null: the first write failed
        long written = 0;            // frames taken from the source
    };

    // Starts a stretch on the calling thread when a stream held ready
    // (prepare()) suits it: takes the first samples from `source`, writes
    // them and lets the stream play; play() then goes on from there, on
    // whatever thread. Nothing (and nothing taken from `source`) when no
    // ready stream suits it: play() then does it all.
    std::optional<Begun> begin(int channels, int sampleRate, long frames, const Source &source,
                               std::uint64_t cutCount);

    // Plays `frames` frames taken from `source` and returns when they have
    // been played, when the play is cut, or when the server fails. `started`,
    // when given, runs on the calling thread as soon as the first samples are
    // with the server (the play goes on when it returns). With `begun`, the
    // stretch that begin() started goes on.
    Result play(int channels, int sampleRate, long frames, const Source &source, std::uint64_t cutCount,
                const std::function<void()> &started = {}, std::optional<Begun> begun = std::nullopt);

    // Cuts the play in progress (and any play started under an older count).
    void cut();

    // Asks the server now for a stream of this format, held silent until a
    // play of the same format takes it, so that the play's first samples go
    // out without waiting for the server's answer. Each play that takes the
    // stream asks for the next one. Does nothing when no connection to the
    // server is made yet or one of this format is waiting already; never
    // waits for the server.
    void prepare(int channels, int sampleRate);

private:
    using Clock = std::chrono::steady_clock;

    // A new stream of `spec`, connected to the server; corked streams wait
    // silent for a play. Null when the server refuses it.
    pa_stream *newStreamLocked(pa_context *context, const pa_sample_spec &spec, bool corked);
    void prepareLocked(pa_context *context, const pa_sample_spec &spec);
    // The waiting stream is of `context` and `spec` and still usable.
    bool spareSuitsLocked(pa_context *context, const pa_sample_spec &spec) const;
    // The waiting stream when it suits (it is then the caller's); otherwise
    // it is let go and null returned.
    pa_stream *takeSpareLocked(pa_context *context, const pa_sample_spec &spec);
    void dropSpareLocked();

    Result feedLocked(pa_stream *stream, const pa_sample_spec &spec, long frames, const Source &source,
                      std::uint64_t cutCount, const std::function<void()> &started, bool corked,
                      long alreadyWritten = 0);
    // With the first samples in: lets a corked stream play and asks for the
    // next play's stream.
    void firstSamplesInLocked(pa_stream *stream, const pa_sample_spec &spec, bool corked);
    bool isCutLocked(std::uint64_t count) const { return cuts_ != count; }

    static void streamSignalCallback(pa_stream *, void *self);
    static void writeCallback(pa_stream *, std::size_t, void *self);

    std::shared_ptr<PulseServer> server_;
    pa_stream *stream_ = nullptr;  // the stretch now playing
    pa_stream *spare_ = nullptr;   // a corked stream waiting for the next play
    std::uint64_t cuts_ = 0;
};
