/*
 * Checks the device by connecting and opening a corked playback stream under one deadline. The
 * stream is let go once it is ready or has failed, while the connection stays with the server.
 */
#include "platform/sound_device.h"

#include "platform/pulse_server.h"

#include <pulse/pulseaudio.h>

namespace {

void streamStateCallback(pa_stream *, void *server)
{
    static_cast<PulseServer *>(server)->signal();
}

} // namespace

bool soundDeviceWorks(PulseServer &server, std::chrono::milliseconds limit)
{
    if (!server.usable())
        return false;
    const auto deadline = PulseServer::Clock::now() + limit;
    PulseLock lock(server);
    // No givenUp test is passed, so only the deadline ends the connecting.
    pa_context *context = server.connectLocked(deadline, {});
    if (!context)
        return false;

    // A corked stream on the default output: the server must accept it, but
    // no sound comes out.
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_S16NE;
    spec.rate = 22050;
    spec.channels = 1;
    pa_stream *stream = pa_stream_new(context, "Vocarama sound check", &spec, nullptr);
    if (!stream)
        return false;
    // State changes signal the loop, so waitLocked wakes when the stream becomes ready or fails.
    pa_stream_set_state_callback(stream, streamStateCallback, &server);
    bool works = false;
    if (pa_stream_connect_playback(stream, nullptr, nullptr, PA_STREAM_START_CORKED, nullptr, nullptr) == 0) {
        for (;;) {
            const pa_stream_state_t state = pa_stream_get_state(stream);
            if (state == PA_STREAM_READY) {
                works = true;
                break;
            }
            if (!PA_STREAM_IS_GOOD(state) || PulseServer::Clock::now() >= deadline)
                break;
            server.waitLocked(deadline);
        }
    }
    // The callback is cleared before disconnecting; a stream that has already failed is only
    // unreferenced.
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    return works;
}

bool soundDeviceWorks(std::chrono::milliseconds limit)
{
    // This server lives only for the call, so its connection goes when the call returns.
    PulseServer server;
    return soundDeviceWorks(server, limit);
}
