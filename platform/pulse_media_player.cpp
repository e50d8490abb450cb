#include "platform/pulse_media_player.h"

#include "platform/pulse_output.h"
#include "platform/sound_file.h"

#include <QCoreApplication>
#include <QObject>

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

void PulseMediaPlayer::open(const std::filesystem::path &file)
{
    close();
    file_ = std::make_unique<SoundFile>(file);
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

void PulseMediaPlayer::play(long from, long to, bool wait, bool notify)
{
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
    if (wait) {
        run(from, to, notify, cutCount, started);
        tellCaller();
    } else {
        worker_ = std::thread([this, from, to, notify, cutCount] { run(from, to, notify, cutCount, {}); });
    }
}

void PulseMediaPlayer::run(long from, long to, bool notify, std::uint64_t cutCount,
                           const std::function<void()> &started)
{
    // Nobody else touches the file meanwhile: open(), close() and play()
    // stop this play (and join its worker) first.
    if (!file_->seek(from)) {
        if (notify)
            postNotice();
        return;
    }
    SoundFile &file = *file_;
    const auto result = output_->play(file.channels(), file.sampleRate(), to - from,
                                      [&file](std::int16_t *buffer, long frames) { return file.read(buffer, frames); },
                                      cutCount, started);
    // The notice follows a stretch that played and one that could not play
    // (no sound server), so that the window never waits for it in vain; a
    // stretch cut off by stop() or close() sends none.
    if (result != PulseOutput::Result::Cut && notify)
        postNotice();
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
