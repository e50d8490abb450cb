#include "platform/pulse_media_player.h"

#include "platform/input_hold.h"
#include "platform/pulse_output.h"
#include "platform/sound_file.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>

#include <algorithm>

PulseMediaPlayer::PulseMediaPlayer(std::shared_ptr<PulseServer> server)
    : noticeTarget_(std::make_unique<QObject>()),
      output_(server ? std::make_unique<PulseOutput>(std::move(server)) : std::make_unique<PulseOutput>())
{
}

PulseMediaPlayer::~PulseMediaPlayer()
{
    stop();
    // Destroying the notice target discards the notices still queued for it.
    noticeTarget_.reset();
}

void PulseMediaPlayer::open(const std::filesystem::path &file, const std::string &displayName)
{
    close();
    file_ = std::make_unique<SoundFile>(file, displayName);
    // The stream for the plays of this file is asked for now.
    output_->prepare(file_->channels(), file_->sampleRate());
}

void PulseMediaPlayer::setTimeFormatSamples()
{
    // Positions are always frames of the file.
}

long PulseMediaPlayer::length() const
{
    return file_ ? file_->frames() : 0;
}

int PulseMediaPlayer::sampleRate() const
{
    return file_ ? file_->sampleRate() : 0;
}

int PulseMediaPlayer::channels() const
{
    return file_ ? file_->channels() : 0;
}

bool PulseMediaPlayer::isOpen() const
{
    return file_ != nullptr;
}

void PulseMediaPlayer::play(long from, long to, PlayOptions options)
{
    const bool wait = options.wait;
    const bool notify = options.notify;
    stop();
    // A waiting caller hears from onPlaying once: when the stretch starts, or
    // when it turns out it cannot.
    bool playing = false;
    const std::function<void()> started = [this, &playing] {
        playing = true;
        if (auto hook = onPlaying)
            hook();
    };
    const auto tellCaller = [&] {
        if (wait && !playing)
            started();
    };
    if (!file_) {
        tellCaller();
        return;
    }
    to = std::min(to, file_->frames());
    if (from < 0 || from >= to) {
        tellCaller();
        // Nothing to play; a caller waiting for the notice still gets it.
        if (notify)
            postNotice();
        return;
    }
    // Read before the worker starts, so a stop() right after this call cuts
    // the play even if the worker has not reached the server yet.
    const std::uint64_t cutCount = output_->cutCount();
    if (wait && QCoreApplication::instance() && QThread::currentThread() == noticeTarget_->thread()) {
        waitAnswering(from, to, notify, cutCount, started);
        tellCaller();
    } else if (wait) {
        if (run(from, to, notify, cutCount, started))
            postNotice();
        tellCaller();
    } else {
        worker_ = std::thread([this, from, to, notify, cutCount] {
            if (run(from, to, notify, cutCount, {}))
                postNotice();
        });
    }
}

void PulseMediaPlayer::waitAnswering(long from, long to, bool notify, std::uint64_t cutCount,
                                     const std::function<void()> &started)
{
    // The stretch plays on the worker while this thread goes on painting and
    // answering the accessibility bus. User input is held and delivered once
    // the play has returned, in the order it came, so the words heard follow
    // one another as they always have; the pointer's moves go through at
    // once (InputHold).
    QEventLoop loop;
    bool ended = false;
    bool noticeDue = false;
    // The first samples go out from here when a stream is ready for them:
    // a new thread may take a while to be given a processor.
    std::optional<PulseOutput::Begun> begun;
    if (file_->seek(from))
        begun = output_->begin(file_->channels(), file_->sampleRate(), to - from, fileSource(), cutCount);
    worker_ = std::thread([&, from, to, notify, cutCount] {
        const auto tellStarted = [&] {
            QMetaObject::invokeMethod(&loop, [&started] { started(); }, Qt::QueuedConnection);
        };
        // The notice of a waiting play is posted by the caller once the play
        // has returned, so that it comes after the play call as it always has.
        noticeDue = run(from, to, notify, cutCount, tellStarted, begun);
        QMetaObject::invokeMethod(
            &loop,
            [&] {
                ended = true;
                loop.quit();
            },
            Qt::QueuedConnection);
    });
    const std::thread::id ours = worker_.get_id();
    {
        // Its held input is delivered before the notice below.
        InputHold hold;
        loop.exec();
    }
    // A loop ended from outside (the application quitting) cuts the play.
    // stop() during the wait joined the worker already (and a play started
    // meanwhile owns the worker now).
    if (!ended)
        output_->cut();
    if (worker_.joinable() && worker_.get_id() == ours)
        worker_.join();
    // Wake-ups still queued for the loop die with it.
    if (noticeDue)
        postNotice();
}

bool PulseMediaPlayer::run(long from, long to, bool notify, std::uint64_t cutCount,
                           const std::function<void()> &started, std::optional<PulseOutput::Begun> begun)
{
    // Nobody else touches the file meanwhile: open(), close() and play()
    // stop this play (and join its worker) first. A stretch begun goes on
    // from where its first samples ended.
    if (!begun && !file_->seek(from))
        return notify;
    const auto result =
        output_->play(file_->channels(), file_->sampleRate(), to - from, fileSource(), cutCount, started, begun);
    // The notice follows a stretch that played and one that could not play
    // (no sound server), so that the window never waits for it in vain; a
    // stretch cut off by stop() or close() sends none.
    return result != PulseOutput::Result::Cut && notify;
}

PulseOutput::Source PulseMediaPlayer::fileSource() const
{
    SoundFile *file = file_.get();
    return [file](std::int16_t *buffer, long frames) { return file->read(buffer, frames); };
}

void PulseMediaPlayer::postNotice()
{
    if (!QCoreApplication::instance())
        return;
    // Queued on the target, which lives on the window thread; destroying the
    // player destroys the target and with it any notice not yet delivered.
    QMetaObject::invokeMethod(
        noticeTarget_.get(),
        [this] {
            if (auto notice = onNotify)
                notice();
        },
        Qt::QueuedConnection);
}

void PulseMediaPlayer::stop()
{
    output_->cut();
    if (worker_.joinable())
        worker_.join();
}

void PulseMediaPlayer::close()
{
    stop();
    file_.reset();
}
