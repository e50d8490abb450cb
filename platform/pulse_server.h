#pragma once

#include <chrono>
#include <functional>

struct pa_context;
struct pa_threaded_mainloop;

// The program's connection to the sound server (PulseAudio, or PipeWire's
// pulse service): one loop thread and one context, made once and kept, so
// that the start-up check and every play after it use the same connection.
// The outputs that play through it share it; each keeps its own stream.
//
// connectSoon() starts connecting without waiting, so that the connection
// is under way while the program builds its windows. The connection is made
// again after the server went away.
class PulseServer {
public:
    using Clock = std::chrono::steady_clock;

    PulseServer();
    ~PulseServer();

    PulseServer(const PulseServer &) = delete;
    PulseServer &operator=(const PulseServer &) = delete;

    // False when no loop thread could be started: nothing can play.
    bool usable() const { return loop_ != nullptr; }
    pa_threaded_mainloop *loop() const { return loop_; }

    // Starts connecting unless connected or connecting; returns at once.
    void connectSoon();

    // With the loop locked: the ready context, connecting (and waiting) when
    // needed. Null when the server refuses, `deadline` passes (the attempt is
    // then dropped, so the next one starts afresh) or `givenUp` says so (the
    // attempt goes on for whoever asks next).
    pa_context *connectLocked(Clock::time_point deadline, const std::function<bool()> &givenUp);
    // With the loop locked: the context when it is ready now, else null.
    pa_context *readyContextLocked() const;
    // With the loop locked: waits for a signal of the loop or the deadline.
    void waitLocked(Clock::time_point deadline);
    // Wakes every wait on the loop.
    void signal();

private:
    void startLocked();
    void dropContextLocked();
    static void stateCallback(pa_context *, void *self);

    pa_threaded_mainloop *loop_ = nullptr;
    pa_context *context_ = nullptr;
};

// Holds the loop of a PulseServer locked for its lifetime.
class PulseLock {
public:
    explicit PulseLock(const PulseServer &server);
    ~PulseLock();
    PulseLock(const PulseLock &) = delete;
    PulseLock &operator=(const PulseLock &) = delete;

private:
    pa_threaded_mainloop *loop_;
};
