/*
 * Keeps a threaded pulse main loop and one context on it; the members named ...Locked expect the
 * loop locked through PulseLock. Waits sleep in the loop's condition and wake on any signal,
 * whether a state change or a deadline timer, so callers check their condition again after each
 * wake.
 */
#include "platform/pulse_server.h"

#include <pulse/pulseaudio.h>

namespace {

void timeCallback(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *loop)
{
    // Runs on the loop thread when the timer set by waitLocked fires, ending that wait at its
    // deadline.
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(loop), 0);
}

} // namespace

PulseServer::PulseServer()
{
    loop_ = pa_threaded_mainloop_new();
    // When the thread cannot start, loop_ stays null: usable() reports false, and connectSoon and
    // the destructor do nothing.
    if (loop_ && pa_threaded_mainloop_start(loop_) < 0) {
        pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
    }
}

PulseServer::~PulseServer()
{
    if (!loop_)
        return;
    {
        PulseLock lock(*this);
        dropContextLocked();
    }
    // The lock is released first because stopping joins the loop thread, which must not be done
    // while holding the loop's lock.
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

PulseLock::PulseLock(const PulseServer &server) : loop_(server.loop())
{
    pa_threaded_mainloop_lock(loop_);
}

PulseLock::~PulseLock()
{
    pa_threaded_mainloop_unlock(loop_);
}

void PulseServer::signal()
{
    if (loop_)
        pa_threaded_mainloop_signal(loop_, 0);
}

void PulseServer::stateCallback(pa_context *, void *self)
{
    static_cast<PulseServer *>(self)->signal();
}

void PulseServer::waitLocked(Clock::time_point deadline)
{
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero())
        return;
    // A one-shot timer wakes the wait at the deadline; any callback that
    // signals wakes it earlier.
    timeval when;
    pa_gettimeofday(&when);
    // A deadline 1.5 s away sets the timer at the present time plus 1 500 000 µs.
    pa_timeval_add(&when, static_cast<pa_usec_t>(std::chrono::duration_cast<std::chrono::microseconds>(left).count()));
    pa_mainloop_api *api = pa_threaded_mainloop_get_api(loop_);
    pa_time_event *timer = api->time_new(api, &when, timeCallback, loop_);
    pa_threaded_mainloop_wait(loop_);
    if (timer)
        api->time_free(timer);
}

void PulseServer::dropContextLocked()
{
    if (!context_)
        return;
    // Cleared before disconnecting, so the state change that disconnecting causes does not call
    // back into the server.
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

void PulseServer::startLocked()
{
    // Failed or terminated states are not good; connecting states are, so an attempt already under
    // way is kept.
    if (context_ && !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)))
        dropContextLocked(); // the server went away: connect afresh
    if (context_)
        return;
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Vocarama");
    if (!context_)
        return;
    pa_context_set_state_callback(context_, stateCallback, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        dropContextLocked();
}

void PulseServer::connectSoon()
{
    if (!loop_)
        return;
    PulseLock lock(*this);
    startLocked();
}

pa_context *PulseServer::readyContextLocked() const
{
    return context_ && pa_context_get_state(context_) == PA_CONTEXT_READY ? context_ : nullptr;
}

pa_context *PulseServer::connectLocked(Clock::time_point deadline, const std::function<bool()> &givenUp)
{
    startLocked();
    for (;;) {
        if (!context_)
            return nullptr;
        const pa_context_state_t state = pa_context_get_state(context_);
        if (state == PA_CONTEXT_READY)
            return context_;
        if (!PA_CONTEXT_IS_GOOD(state) || Clock::now() >= deadline) {
            dropContextLocked();
            return nullptr;
        }
        // Returning here keeps the context, so the connection goes on for whoever asks next.
        if (givenUp && givenUp())
            return nullptr;
        waitLocked(deadline);
    }
}
