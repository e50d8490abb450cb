#include "platform/sound_device.h"

#include <pulse/pulseaudio.h>

#include <algorithm>

namespace {

// A private, single-threaded main loop that is iterated until the check has
// an answer or the time is up.
class Check {
public:
    Check() : loop_(pa_mainloop_new()) {}
    ~Check()
    {
        if (stream_) {
            if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)))
                pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
        }
        if (context_) {
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        if (loop_)
            pa_mainloop_free(loop_);
    }
    Check(const Check &) = delete;
    Check &operator=(const Check &) = delete;

    bool run(std::chrono::milliseconds limit)
    {
        if (!loop_)
            return false;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        context_ = pa_context_new(pa_mainloop_get_api(loop_), "Vocarama");
        if (!context_ || pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;
        for (;;) {
            if (!stream_) {
                const pa_context_state_t state = pa_context_get_state(context_);
                if (!PA_CONTEXT_IS_GOOD(state))
                    return false;
                if (state == PA_CONTEXT_READY && !openStream())
                    return false;
            }
            if (stream_) {
                const pa_stream_state_t state = pa_stream_get_state(stream_);
                if (state == PA_STREAM_READY)
                    return true;
                if (!PA_STREAM_IS_GOOD(state))
                    return false;
            }
            const auto left = deadline - std::chrono::steady_clock::now();
            if (left <= std::chrono::steady_clock::duration::zero())
                return false;
            const auto usec = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
            if (pa_mainloop_prepare(loop_, static_cast<int>(std::min<long long>(usec, 1000000))) < 0 || pa_mainloop_poll(loop_) < 0 ||
                pa_mainloop_dispatch(loop_) < 0)
                return false;
        }
    }

private:
    // A corked stream on the default output: the server must accept it, but
    // no sound comes out.
    bool openStream()
    {
        pa_sample_spec spec{};
        spec.format = PA_SAMPLE_S16NE;
        spec.rate = 22050;
        spec.channels = 1;
        stream_ = pa_stream_new(context_, "Vocarama sound check", &spec, nullptr);
        return stream_ &&
               pa_stream_connect_playback(stream_, nullptr, nullptr, PA_STREAM_START_CORKED, nullptr, nullptr) == 0;
    }

    pa_mainloop *loop_ = nullptr;
    pa_context *context_ = nullptr;
    pa_stream *stream_ = nullptr;
};

} // namespace

bool soundDeviceWorks(std::chrono::milliseconds limit)
{
    Check check;
    return check.run(limit);
}
