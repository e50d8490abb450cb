/*
 * Records one word from the desktop's microphone through libpulse on a worker thread. start makes
 * a Session and a thread running run. run connects to the sound server, checks that the wanted
 * source exists, opens a 16-bit mono record stream and gathers samples until it is told to stop,
 * is cancelled or reaches kMaxSeconds; it then saves them as a wave file. The GUI thread reaches
 * the worker only through the Session's atomic command and the main loop's wakeup. The worker
 * answers with queued calls tagged with a generation, and anything from an outdated generation is
 * dropped. Each run ends in one finished or failed, which a cancel silences.
 */
#include "studio/pulse_voice_recorder.h"

#include "authoring/wave_file.h"
#include "studiodocument/unique_file.h"

#include <QFile>
#include <QVector>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

using Clock = std::chrono::steady_clock;

// Shared through a shared_ptr by the GUI thread and the worker, so it lives as long as whichever
// needs it last.
struct PulseVoiceRecorder::Session {
    enum Command { Record, Stop, Cancel };
    std::atomic<int> command{Record};
    std::mutex lock;
    pa_mainloop *loop = nullptr; // while the recording thread runs it
    QString written;             // the file, once it is in place

    void tell(Command c)
    {
        // The command is set before the wakeup, so the woken loop sees it. The lock keeps the loop
        // from being freed while it is being woken.
        command = c;
        std::lock_guard guard(lock);
        if (loop)
            pa_mainloop_wakeup(loop);
    }
};

namespace {

// What the read callback gathers.
struct Gathered {
    QVector<qint16> samples;
    // The most samples kept; full turns true once they are in.
    qsizetype limit = 0;
    bool full = false;
    // The level: the peak of each twentieth of a second.
    int windowPeak = 0;
    int windowFill = 0;
    std::function<void(float)> onLevel;

    void add(const qint16 *data, qsizetype count)
    {
        for (qsizetype i = 0; i < count && !full; ++i) {
            // A null data pointer is a hole, recorded as zeros of the same length.
            const int s = data ? data[i] : 0;
            samples.push_back(qint16(s));
            windowPeak = std::max(windowPeak, std::abs(s));
            // Every kRate / 20 samples (a twentieth of a second), the window's peak is reported as
            // 0..1, with 32768 mapping to 1, and the window starts again.
            if (++windowFill >= PulseVoiceRecorder::kRate / 20) {
                onLevel(float(windowPeak) / 32768.0f);
                windowPeak = windowFill = 0;
            }
            // Once limit samples are in, the rest of the fragment is dropped and the recording
            // loop ends.
            full = samples.size() >= limit;
        }
    }
};

void readable(pa_stream *stream, size_t, void *userdata)
{
    auto &gathered = *static_cast<Gathered *>(userdata);
    for (;;) {
        const void *data = nullptr;
        size_t bytes = 0;
        // Each peek gives one fragment; the loop drains all that are waiting and ends on an empty
        // read or an error.
        if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0)
            return;
        // The server's fragments hold whole frames; a hole (no data) counts
        // as silence.
        QVector<qint16> chunk(qsizetype(bytes / 2));
        if (data)
            std::memcpy(chunk.data(), data, size_t(chunk.size()) * 2);
        gathered.add(data ? chunk.constData() : nullptr, chunk.size());
        // Every peek that gave data must be dropped before the next fragment can be peeked.
        pa_stream_drop(stream);
    }
}

// Whether the source a recording would take is there.
struct SourceLookup {
    bool done = false;
    bool found = false;
};

void sourceFound(pa_context *, const pa_source_info *info, int eol, void *userdata)
{
    auto &lookup = *static_cast<SourceLookup *>(userdata);
    if (info)
        lookup.found = true;
    // eol is nonzero both at the end of the list and on failure, so the wait always ends, with
    // found telling whether a source came.
    if (eol != 0)
        lookup.done = true;
}

// Waits for the loop's next events, at most `ms` milliseconds.
bool iterate(pa_mainloop *loop, long ms)
{
    // prepare takes microseconds, hence the factor of 1000; a deadline already past gives a poll
    // that does not wait.
    return pa_mainloop_prepare(loop, int(std::max(0L, ms) * 1000)) >= 0 && pa_mainloop_poll(loop) >= 0 &&
           pa_mainloop_dispatch(loop) >= 0;
}

QString text(int error)
{
    return QString::fromUtf8(pa_strerror(error));
}

// The libpulse objects of one recording, given back in order.
struct Connection {
    PulseVoiceRecorder::Session *session = nullptr;
    pa_mainloop *loop = nullptr;
    pa_proplist *props = nullptr;
    pa_context *context = nullptr;
    pa_stream *stream = nullptr;

    // Freed in the reverse order of making. The read callback is unhooked first, so no more data
    // reaches Gathered. session->loop is cleared under the lock before the loop is freed, so tell
    // never wakes a freed loop.
    ~Connection()
    {
        if (stream) {
            pa_stream_set_read_callback(stream, nullptr, nullptr);
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
        }
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        if (props)
            pa_proplist_free(props);
        if (loop) {
            {
                std::lock_guard guard(session->lock);
                session->loop = nullptr;
            }
            pa_mainloop_free(loop);
        }
    }
};

} // namespace

PulseVoiceRecorder::PulseVoiceRecorder(std::chrono::milliseconds answerWithin, QObject *parent)
    : VoiceRecorder(parent), answerWithin_(answerWithin)
{
}

PulseVoiceRecorder::~PulseVoiceRecorder()
{
    // Cancel comes before join; otherwise join would wait for a recording that nobody tells to
    // stop.
    cancel();
    join();
}

void PulseVoiceRecorder::join()
{
    if (worker_.joinable())
        worker_.join();
}

void PulseVoiceRecorder::start(const QString &dir, const QString &fileName)
{
    // A second start while recording is ignored.
    if (recording_)
        return;
    // The previous thread has already ended its run; joining it lets worker_ take the new one.
    join();
    recording_ = true;
    const unsigned generation = ++generation_;
    session_ = std::make_shared<Session>();
    worker_ = std::thread(
        [this, session = session_, dir, fileName, generation] { run(*session, dir, fileName, generation); });
}

void PulseVoiceRecorder::stop()
{
    if (recording_ && session_)
        session_->tell(Session::Stop);
}

void PulseVoiceRecorder::cancel()
{
    if (!recording_)
        return;
    recording_ = false;
    ++generation_; // what the recording still has on its way is dropped
    session_->tell(Session::Cancel);
    join();
    // Written just before the cancel came: nobody will hear of it.
    if (!session_->written.isEmpty())
        QFile::remove(session_->written);
}

void PulseVoiceRecorder::post(unsigned generation, std::function<void()> deliver)
{
    // Queued into this object's thread, where the generation is compared with the current one. A
    // cancel or a new start therefore silences anything an old worker still sends.
    QMetaObject::invokeMethod(
        this,
        [this, generation, deliver = std::move(deliver)] {
            if (generation == generation_)
                deliver();
        },
        Qt::QueuedConnection);
}

void PulseVoiceRecorder::run(Session &session, const QString &dir, const QString &fileName, unsigned generation)
{
    auto fail = [&](const QString &message) {
        post(generation, [this, message] {
            recording_ = false;
            emit failed(message);
        });
    };
    SourceLookup lookup;
    Gathered gathered;
    // The limit is kRate * kMaxSeconds samples of the single channel.
    gathered.limit = qsizetype(kRate) * kMaxSeconds;
    gathered.onLevel = [&](float peak) { post(generation, [this, peak] { emit level(peak); }); };
    {
        // The connection is freed when this scope ends, before the file is written.
        Connection c;
        c.session = &session;
        c.loop = pa_mainloop_new();
        if (!c.loop)
            return fail(QStringLiteral("The recording could not start: no sound loop could be made."));
        {
            std::lock_guard guard(session.lock);
            session.loop = c.loop;
        }
        c.props = pa_proplist_new();
        pa_proplist_sets(c.props, PA_PROP_APPLICATION_NAME, "Vocarama Studio");
        pa_proplist_sets(c.props, PA_PROP_MEDIA_ROLE, "production");
        c.context = pa_context_new_with_proplist(pa_mainloop_get_api(c.loop), "Vocarama Studio", c.props);
        if (!c.context)
            return fail(QStringLiteral("The recording could not start: no sound server connection could be made."));
        // One deadline covers connecting, finding the source and readying the stream together, not
        // each step on its own.
        const auto deadline = Clock::now() + answerWithin_;
        auto remainingMs = [&] {
            return long(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        };
        const QString noServer = QStringLiteral("No sound server answers (%1): recording needs PulseAudio or "
                                                "PipeWire's pulse service.");
        const QString tooSlow = QStringLiteral("The sound server did not answer within %1 seconds.")
                                    .arg(double(answerWithin_.count()) / 1000.0);
        // Until recording starts: false (having said why) when it cannot.
        auto waitUntil = [&](auto ready, auto broken, auto describe) {
            // Checks are made in order: ready, broken, cancel, stop, time. The loop waits in
            // slices of at most 100 ms.
            for (;;) {
                if (ready())
                    return true;
                if (const int error = broken()) {
                    fail(describe(error));
                    return false;
                }
                if (session.command == Session::Cancel)
                    return false;
                if (session.command == Session::Stop) {
                    fail(QStringLiteral("Nothing was recorded: the recording was stopped before it began."));
                    return false;
                }
                if (remainingMs() <= 0) {
                    fail(tooSlow);
                    return false;
                }
                if (!iterate(c.loop, std::min(remainingMs(), 100L))) {
                    fail(QStringLiteral("The recording could not start: the sound loop failed."));
                    return false;
                }
            }
        };

        // NOAUTOSPAWN starts no server on demand; without a running one, connecting fails here or
        // during the wait.
        if (pa_context_connect(c.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return fail(noServer.arg(text(pa_context_errno(c.context))));
        auto contextError = [&] {
            // std::max(1, …) keeps a bad state from reading as no error when pa_context_errno
            // gives 0.
            return PA_CONTEXT_IS_GOOD(pa_context_get_state(c.context)) ? 0 : std::max(1, pa_context_errno(c.context));
        };
        if (!waitUntil([&] { return pa_context_get_state(c.context) == PA_CONTEXT_READY; }, contextError,
                       [&](int error) { return noServer.arg(text(error)); }))
            return;

        // The source the stream will take (the desktop's default, or the
        // one PULSE_SOURCE names) must be there: PulseAudio refuses a stream
        // without it, but PipeWire would record from another or wait.
        const QByteArray wanted = qgetenv("PULSE_SOURCE");
        const QString noSource =
            wanted.isEmpty() ? QStringLiteral("There is no microphone to record from: the sound server has no source.")
                             : QStringLiteral("There is no microphone to record from: the sound server has no "
                                              "source \"%1\".")
                                   .arg(QString::fromLocal8Bit(wanted));
        auto cannotStart = [&](int error) {
            if (error == PA_ERR_NOENTITY)
                return noSource;
            return QStringLiteral("The recording could not start: %1.").arg(text(error));
        };
        pa_operation *asked = pa_context_get_source_info_by_name(
            c.context, wanted.isEmpty() ? "@DEFAULT_SOURCE@" : wanted.constData(), sourceFound, &lookup);
        if (!asked)
            return fail(cannotStart(pa_context_errno(c.context)));
        const bool answered =
            waitUntil([&] { return lookup.done; }, contextError, [&](int error) { return noServer.arg(text(error)); });
        // A query that got no answer is cancelled before its reference is dropped, so it is not
        // left running.
        if (!answered)
            pa_operation_cancel(asked);
        pa_operation_unref(asked);
        if (!answered)
            return;
        if (!lookup.found)
            return fail(noSource);
        const pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 1};
        c.stream = pa_stream_new_with_proplist(c.context, "Voice recording", &spec, nullptr, c.props);
        if (!c.stream)
            return fail(cannotStart(pa_context_errno(c.context)));
        pa_stream_set_read_callback(c.stream, readable, &gathered);
        // Fragments of a twentieth of a second: the level moves as the voice does.
        pa_buffer_attr attr;
        attr.maxlength = std::uint32_t(-1);
        attr.tlength = attr.prebuf = attr.minreq = std::uint32_t(-1);
        // fragsize is in bytes: kRate / 20 frames of two bytes each, a twentieth of a second. The
        // -1 fields leave the choice to the server.
        attr.fragsize = std::uint32_t(kRate / 20 * 2);
        // The default source: the desktop's choice of microphone.
        if (pa_stream_connect_record(c.stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY) < 0)
            return fail(cannotStart(pa_context_errno(c.context)));
        auto streamError = [&] {
            if (const int e = contextError())
                return e;
            return PA_STREAM_IS_GOOD(pa_stream_get_state(c.stream)) ? 0 : std::max(1, pa_context_errno(c.context));
        };
        if (!waitUntil([&] { return pa_stream_get_state(c.stream) == PA_STREAM_READY; }, streamError, cannotStart))
            return;

        // Runs until a command other than Record comes or the limit is reached; Stop leaves the
        // loop and keeps what was gathered.
        while (session.command == Session::Record && !gathered.full) {
            if (const int error = streamError())
                return fail(QStringLiteral("The recording stopped: %1.").arg(text(error)));
            if (!iterate(c.loop, 100))
                return fail(QStringLiteral("The recording stopped: the sound loop failed."));
        }
        // A cancel drops what was gathered, without any message.
        if (session.command == Session::Cancel)
            return;
    }
    // Stopping before any fragment came leaves nothing to save.
    if (gathered.samples.isEmpty())
        return fail(QStringLiteral("Nothing was recorded: the microphone gave no sound."));
    QString file;
    try {
        file = WriteUniqueFile(dir, fileName, EncodeWave(gathered.samples, kRate));
    } catch (const UniqueFileError &e) {
        return fail(QStringLiteral("The recording could not be saved: %1").arg(QString::fromStdString(e.what())));
    }
    {
        // Stored under the lock so that cancel can remove a file whose finished it drops.
        std::lock_guard guard(session.lock);
        session.written = file;
    }
    post(generation, [this, file] {
        recording_ = false;
        emit finished(file);
    });
}
