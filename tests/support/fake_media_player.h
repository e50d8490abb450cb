#pragma once

#include "core/media_player.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>

#include <memory>
#include <string>
#include <vector>

// A media player for widget tests. It plays nothing and writes down every
// call in order, one text per call:
//   "open <path>", "setTimeFormatSamples", "play <from> <to> wait|nowait
//   notify|silent", "stop", "close".
// A waiting play runs onPlaying at once; with `waitMs` it then waits that
// long as the real player does, answering events but leaving user input
// queued, and stop() or close() end the wait. Like the real player, a play with
// notify queues the completion notice on
// the window thread (unless `noticeOnPlay` is false), so a test sees it only
// after the play call has returned and events are processed.
class FakeMediaPlayer : public MediaPlayer {
public:
    // Every call so far.
    std::vector<std::string> calls;
    // The length that length() reports while a file is open.
    long fileLength = 0;
    // When not empty, open() throws MediaError with this text (and records
    // the call first).
    std::string openError;
    // Whether a play with notify queues its notice by itself.
    bool noticeOnPlay = true;
    // How long a waiting play lasts; 0 returns at once.
    int waitMs = 0;
    // Runs on the window thread once a waiting play has begun to wait.
    std::function<void()> duringWait;
    // Whether a play is waiting now.
    bool waiting() const { return wait_ != nullptr; }

    // The name the last open was given for its messages.
    std::string openName;

    void open(const std::filesystem::path &file, const std::string &displayName = {}) override
    {
        calls.push_back("open " + file.string());
        openName = displayName;
        open_ = false;
        if (!openError.empty())
            throw MediaError(openError);
        open_ = true;
    }
    void setTimeFormatSamples() override { calls.push_back("setTimeFormatSamples"); }
    long length() const override { return open_ ? fileLength : 0; }
    void play(long from, long to, PlayOptions options) override
    {
        const bool wait = options.wait;
        const bool notify = options.notify;
        calls.push_back("play " + std::to_string(from) + " " + std::to_string(to) + (wait ? " wait" : " nowait") +
                        (notify ? " notify" : " silent"));
        if (wait)
            if (auto playing = onPlaying)
                playing();
        if (wait && waitMs > 0)
            waitAnswering();
        if (notify && noticeOnPlay)
            postNotice();
    }
    void stop() override
    {
        calls.push_back("stop");
        endWait();
    }
    void close() override
    {
        calls.push_back("close");
        endWait();
        open_ = false;
    }
    bool isOpen() const override { return open_; }

    // Runs the completion notice now.
    void deliverNotice()
    {
        if (auto notice = onNotify)
            notice();
    }
    // Queues the completion notice on the window thread, as the real player
    // does; it is dropped if this player is destroyed first.
    void postNotice()
    {
        QMetaObject::invokeMethod(&noticeTarget_, [this] { deliverNotice(); }, Qt::QueuedConnection);
    }

private:
    void waitAnswering()
    {
        QEventLoop loop;
        QEventLoop *outer = wait_;
        wait_ = &loop;
        QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
        if (auto during = duringWait)
            QMetaObject::invokeMethod(&loop, during, Qt::QueuedConnection);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        wait_ = outer;
    }
    void endWait()
    {
        if (wait_)
            wait_->quit();
    }

    QEventLoop *wait_ = nullptr;
    bool open_ = false;
    QObject noticeTarget_;
};
