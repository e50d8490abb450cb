#include "platform/pulse_output.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// How long a connection to the server, a stream becoming ready, or a stream
// taking no data may take before the play is given up.
constexpr auto ConnectLimit = 2s;
constexpr auto StallLimit = 5s;
// How long past the stretch's own length the server may take to play it out.
constexpr auto DrainMargin = 3s;
// The server holds about this much sound ahead of the speaker: small enough
// that a stop is heard at once, large enough to ride out a busy machine.
constexpr int BufferMilliseconds = 250;
constexpr long ChunkFrames = 8192;

struct Drain {
    pa_threaded_mainloop *loop;
    bool done = false;
    bool success = false;
};

void drainCallback(pa_stream *, int success, void *userdata)
{
    auto *drain = static_cast<Drain *>(userdata);
    drain->done = true;
    drain->success = success != 0;
    pa_threaded_mainloop_signal(drain->loop, 0);
}

// How long `frames` frames take to play at `rate`.
std::chrono::steady_clock::duration playingTime(long frames, int rate)
{
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(static_cast<double>(frames) / rate));
}

} // namespace

PulseOutput::PulseOutput(std::shared_ptr<PulseServer> server) : server_(std::move(server)) {}

PulseOutput::~PulseOutput()
{
    if (!server_->usable())
        return;
    PulseLock lock(*server_);
    dropSpareLocked();
}

namespace {

// Takes `stream` off the server and lets it go.
void releaseStream(pa_stream *stream)
{
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        pa_stream_disconnect(stream);
    pa_stream_unref(stream);
}

// The format of 16-bit samples; false when the server could not play it.
bool sampleSpec(int channels, int sampleRate, pa_sample_spec &spec)
{
    spec = {};
    spec.format = PA_SAMPLE_S16NE;
    spec.rate = static_cast<std::uint32_t>(sampleRate);
    spec.channels = static_cast<std::uint8_t>(channels);
    return channels >= 1 && channels <= static_cast<int>(PA_CHANNELS_MAX) && pa_sample_spec_valid(&spec);
}

} // namespace

pa_stream *PulseOutput::newStreamLocked(pa_context *context, const pa_sample_spec &spec, bool corked)
{
    pa_channel_map map;
    pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_WAVEEX);
    pa_stream *stream = pa_stream_new(context, "Vocarama", &spec, &map);
    if (!stream)
        return nullptr;
    pa_stream_set_state_callback(stream, streamSignalCallback, this);
    pa_stream_set_write_callback(stream, writeCallback, this);

    pa_buffer_attr attr;
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(BufferMilliseconds * PA_USEC_PER_MSEC, &spec));
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    const auto flags =
        static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | (corked ? PA_STREAM_START_CORKED : 0));
    if (pa_stream_connect_playback(stream, nullptr, &attr, flags, nullptr, nullptr) != 0) {
        releaseStream(stream);
        return nullptr;
    }
    return stream;
}

void PulseOutput::prepare(int channels, int sampleRate)
{
    pa_sample_spec spec;
    if (!server_->usable() || !sampleSpec(channels, sampleRate, spec))
        return;
    PulseLock lock(*server_);
    if (pa_context *context = server_->readyContextLocked())
        prepareLocked(context, spec);
}

bool PulseOutput::spareSuitsLocked(pa_context *context, const pa_sample_spec &spec) const
{
    // A stream of another connection (the server went away meanwhile) or
    // of another format is of no use.
    return spare_ && PA_STREAM_IS_GOOD(pa_stream_get_state(spare_)) && pa_stream_get_context(spare_) == context &&
           pa_sample_spec_equal(pa_stream_get_sample_spec(spare_), &spec);
}

void PulseOutput::prepareLocked(pa_context *context, const pa_sample_spec &spec)
{
    if (spareSuitsLocked(context, spec))
        return;
    dropSpareLocked();
    spare_ = newStreamLocked(context, spec, true);
}

pa_stream *PulseOutput::takeSpareLocked(pa_context *context, const pa_sample_spec &spec)
{
    if (!spareSuitsLocked(context, spec)) {
        dropSpareLocked();
        return nullptr;
    }
    return std::exchange(spare_, nullptr);
}

void PulseOutput::dropSpareLocked()
{
    if (spare_)
        releaseStream(spare_);
    spare_ = nullptr;
}

std::uint64_t PulseOutput::cutCount() const
{
    if (!server_->usable())
        return 0;
    PulseLock lock(*server_);
    return cuts_;
}

void PulseOutput::cut()
{
    if (!server_->usable())
        return;
    PulseLock lock(*server_);
    ++cuts_;
    // Taking the stream off the server silences it at once; the playing
    // thread wakes up, sees the cut and lets the stream go.
    if (stream_ && PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)))
        pa_stream_disconnect(stream_);
    server_->signal();
}

void PulseOutput::streamSignalCallback(pa_stream *, void *self)
{
    static_cast<PulseOutput *>(self)->server_->signal();
}

void PulseOutput::writeCallback(pa_stream *, std::size_t, void *self)
{
    static_cast<PulseOutput *>(self)->server_->signal();
}

std::optional<PulseOutput::Begun> PulseOutput::begin(int channels, int sampleRate, long frames, const Source &source,
                                                     std::uint64_t cutCount)
{
    pa_sample_spec spec;
    if (!server_->usable() || frames <= 0 || !sampleSpec(channels, sampleRate, spec))
        return std::nullopt;
    PulseLock lock(*server_);
    pa_context *context = server_->readyContextLocked();
    if (!context || isCutLocked(cutCount) || !spareSuitsLocked(context, spec) ||
        pa_stream_get_state(spare_) != PA_STREAM_READY)
        return std::nullopt;
    const std::size_t frameBytes = pa_frame_size(&spec);
    const std::size_t writable = pa_stream_writable_size(spare_);
    if (writable == static_cast<std::size_t>(-1))
        return std::nullopt;
    const long wanted = std::min({static_cast<long>(writable / frameBytes), ChunkFrames, frames});
    if (wanted <= 0)
        return std::nullopt;
    std::vector<std::int16_t> buffer(static_cast<std::size_t>(wanted) * spec.channels);
    // The calling thread is the one that cuts, so the loop may stay held
    // while the first samples are read.
    const long got = std::clamp(source(buffer.data(), wanted), 0L, wanted);
    if (got == 0)
        return Begun{}; // the source gave nothing: the stretch cannot play
    pa_stream *stream = std::exchange(spare_, nullptr);
    stream_ = stream;
    if (pa_stream_write(stream, buffer.data(), static_cast<std::size_t>(got) * frameBytes, nullptr, 0,
                        PA_SEEK_RELATIVE) < 0) {
        releaseStream(stream);
        stream_ = nullptr;
        return Begun{};
    }
    firstSamplesInLocked(stream, spec, true);
    return Begun{stream, got};
}

void PulseOutput::firstSamplesInLocked(pa_stream *stream, const pa_sample_spec &spec, bool corked)
{
    if (corked) {
        if (pa_operation *uncork = pa_stream_cork(stream, 0, nullptr, nullptr))
            pa_operation_unref(uncork);
    }
    // The next play's stream is asked for while this one plays.
    prepareLocked(pa_stream_get_context(stream), spec);
}

PulseOutput::Result PulseOutput::play(int channels, int sampleRate, long frames, const Source &source,
                                      std::uint64_t cutCount, const std::function<void()> &started,
                                      std::optional<Begun> begun)
{
    if (!server_->usable() || frames <= 0)
        return Result::Failed;
    PulseLock lock(*server_);
    if (begun) {
        pa_stream *stream = begun->stream;
        if (!stream)
            return Result::Failed;
        pa_sample_spec spec;
        sampleSpec(channels, sampleRate, spec);
        const Result result = isCutLocked(cutCount)
                                  ? Result::Cut
                                  : feedLocked(stream, spec, frames, source, cutCount, started, false, begun->written);
        releaseStream(stream);
        if (stream_ == stream)
            stream_ = nullptr;
        return result;
    }
    if (isCutLocked(cutCount))
        return Result::Cut;
    pa_context *context =
        server_->connectLocked(Clock::now() + ConnectLimit, [&] { return isCutLocked(cutCount); });
    if (!context)
        return isCutLocked(cutCount) ? Result::Cut : Result::Failed;

    pa_sample_spec spec;
    if (!sampleSpec(channels, sampleRate, spec))
        return Result::Failed;

    // The stream asked for ahead of the play, when there is one: it may be
    // ready already, and starts when its first samples are in.
    pa_stream *stream = takeSpareLocked(context, spec);
    const bool corked = stream != nullptr;
    if (!stream)
        stream = newStreamLocked(context, spec, false);
    if (!stream)
        return Result::Failed;
    stream_ = stream;

    Result result = Result::Failed;
    const auto ready = [&]() -> bool {
        // Waits until the server has taken the stream.
        const auto deadline = Clock::now() + ConnectLimit;
        for (;;) {
            const pa_stream_state_t state = pa_stream_get_state(stream);
            if (state == PA_STREAM_READY)
                return true;
            if (isCutLocked(cutCount)) {
                result = Result::Cut;
                return false;
            }
            if (!PA_STREAM_IS_GOOD(state) || Clock::now() >= deadline)
                return false;
            server_->waitLocked(deadline);
        }
    };

    if (ready())
        result = feedLocked(stream, spec, frames, source, cutCount, started, corked);

    releaseStream(stream);
    stream_ = nullptr;
    return result;
}

PulseOutput::Result PulseOutput::feedLocked(pa_stream *stream, const pa_sample_spec &spec, long frames,
                                            const Source &source, std::uint64_t cutCount,
                                            const std::function<void()> &started, bool corked, long alreadyWritten)
{
    bool startReported = !started;
    const std::size_t frameBytes = pa_frame_size(&spec);
    std::vector<std::int16_t> buffer;
    long remaining = frames - alreadyWritten;
    long written = alreadyWritten;
    if (written > 0 && !startReported) {
        // The first samples went in before: the caller may do its part now.
        startReported = true;
        pa_threaded_mainloop_unlock(server_->loop());
        started();
        pa_threaded_mainloop_lock(server_->loop());
    }
    auto stallDeadline = Clock::now() + StallLimit;

    while (remaining > 0) {
        if (isCutLocked(cutCount))
            return Result::Cut;
        if (pa_stream_get_state(stream) != PA_STREAM_READY)
            return Result::Failed;
        const std::size_t writable = pa_stream_writable_size(stream);
        if (writable == static_cast<std::size_t>(-1))
            return Result::Failed;
        const long room = static_cast<long>(std::min<std::size_t>(writable / frameBytes, ChunkFrames));
        const long wanted = std::min(room, remaining);
        if (wanted == 0) {
            if (Clock::now() >= stallDeadline)
                return Result::Failed;
            server_->waitLocked(stallDeadline);
            continue;
        }
        buffer.resize(static_cast<std::size_t>(wanted) * spec.channels);
        // The file is read without holding the loop, so that a cut from
        // another thread is not held up by it.
        pa_threaded_mainloop_unlock(server_->loop());
        const long got = std::clamp(source(buffer.data(), wanted), 0L, wanted);
        pa_threaded_mainloop_lock(server_->loop());
        if (isCutLocked(cutCount))
            return Result::Cut;
        if (got == 0)
            break; // the file ended before the stretch did
        if (pa_stream_write(stream, buffer.data(), static_cast<std::size_t>(got) * frameBytes, nullptr, 0,
                            PA_SEEK_RELATIVE) < 0)
            return Result::Failed;
        if (written == 0)
            firstSamplesInLocked(stream, spec, corked);
        remaining -= got;
        written += got;
        stallDeadline = Clock::now() + StallLimit;
        if (!startReported) {
            // The sound is under way: the caller may do its part now, while
            // the server plays what it has (the loop is not held meanwhile).
            startReported = true;
            pa_threaded_mainloop_unlock(server_->loop());
            started();
            pa_threaded_mainloop_lock(server_->loop());
        }
    }
    if (written == 0)
        return Result::Failed;

    // The stretch counts as played when the server has played its last
    // sample, not when the samples have been handed over.
    Drain drain{server_->loop()};
    pa_operation *operation = pa_stream_drain(stream, drainCallback, &drain);
    if (!operation)
        return Result::Failed;
    const auto deadline = Clock::now() + playingTime(written, static_cast<int>(spec.rate)) + DrainMargin;
    Result result = Result::Failed;
    for (;;) {
        if (drain.done) {
            result = drain.success ? Result::Played : Result::Failed;
            break;
        }
        if (isCutLocked(cutCount)) {
            result = Result::Cut;
            break;
        }
        if (pa_stream_get_state(stream) != PA_STREAM_READY || Clock::now() >= deadline)
            break;
        server_->waitLocked(deadline);
    }
    if (!drain.done)
        pa_operation_cancel(operation); // no callback may reach `drain` after this
    pa_operation_unref(operation);
    return result;
}
