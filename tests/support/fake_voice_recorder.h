#pragma once

#include "studiodocument/unique_file.h"
#include "studio/voice_recorder.h"

#include <QFile>
#include <QString>
#include <QStringList>

// A voice recorder for widget tests. It records nothing: stop() puts a copy
// of `take` in place as the real recorder puts its recording (a new file,
// never in place of one that is there) and reports it, or reports
// `failure`. Signals come queued, as from the real recorder's thread.
class FakeVoiceRecorder : public VoiceRecorder {
public:
    // Every call: "start <dir> <file name>", "stop", "cancel".
    QStringList calls;
    // The file a recording yields.
    QString take;
    // When not empty, the recording fails with this message: at once after
    // start() when `failAtStart`, else at stop().
    QString failure;
    bool failAtStart = false;

    void start(const QString &dir, const QString &fileName) override
    {
        calls << QStringLiteral("start %1 %2").arg(dir, fileName);
        if (recording_)
            return;
        recording_ = true;
        dir_ = dir;
        fileName_ = fileName;
        if (failAtStart && !failure.isEmpty())
            later([this] { fail(); });
    }
    void stop() override
    {
        calls << QStringLiteral("stop");
        if (!recording_)
            return;
        later([this] {
            if (!failure.isEmpty())
                return fail();
            recording_ = false;
            emit finished(CopyToUniqueFile(dir_, fileName_, take));
        });
    }
    void cancel() override
    {
        calls << QStringLiteral("cancel");
        recording_ = false;
        ++generation_;
    }
    bool isRecording() const override { return recording_; }

    // The level the meter is told, as the recording thread tells it.
    void tellLevel(float peak)
    {
        later([this, peak] { emit level(peak); });
    }

private:
    void fail()
    {
        recording_ = false;
        emit failed(failure);
    }
    // Runs `f` from the event loop unless cancelled meanwhile.
    template <typename F>
    void later(F f)
    {
        QMetaObject::invokeMethod(
            this,
            [this, f, generation = generation_] {
                if (generation == generation_)
                    f();
            },
            Qt::QueuedConnection);
    }

    bool recording_ = false;
    unsigned generation_ = 0;
    QString dir_, fileName_;
};
