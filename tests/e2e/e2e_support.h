#pragma once

// What the end-to-end tests share: screenshots that are read when the program
// has drawn them, the messages of an installation without sound, and the
// greeting (cover, then About) that every start of the program goes through.

#include "x_session.h"

#include <QElapsedTimer>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

// Skips a test whose service (an X server, a window manager, a compositor,
// the sound server, a locale) is not there, saying which; under CI, where
// bin/test installs and starts every one, that is a failure instead.
#define E2E_SKIP()                                                                                                  \
    return GTEST_MESSAGE_AT_(__FILE__, __LINE__, "",                                                               \
                             qEnvironmentVariableIsSet("CI") ? ::testing::TestPartResult::kFatalFailure             \
                                                             : ::testing::TestPartResult::kSkip)                   \
           << (qEnvironmentVariableIsSet("CI") ? "missing under CI, where bin/test starts every service: " : "")

inline bool soundServer()
{
    return qEnvironmentVariableIsSet("VOCARAMA_SOUND_SERVER");
}

// Without a sound server the scene window reports it at start: answer it.
inline void passSoundMessage(XSession &x, bool withSound)
{
    if (withSound)
        return;
    auto box = x.waitForWindow(QStringLiteral("Information"), 10000);
    ASSERT_TRUE(box.has_value()) << "no sound-device message";
    x.key(*box, QStringLiteral("Return"));
}

inline bool hasColour(const QImage &shot, QRect area, QColor colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shot.pixelColor(x, y) == colour)
                return true;
    return false;
}

inline int darkPixels(const QImage &shot, QRect area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(shot.pixel(x, y)) < 80)
                ++count;
    return count;
}

inline bool nearColour(QColor a, QColor b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Screenshots of `window` until `ready` holds for one (the program may still
// be drawing on a busy machine) or `timeoutMs` have passed; the last one.
template <typename Ready>
QImage settledShot(XSession &x, const QString &window, Ready ready, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    QImage shot;
    do {
        shot = x.screenshot(window);
        if (!shot.isNull() && ready(shot))
            break;
        QThread::msleep(100);
    } while (clock.elapsed() < timeoutMs);
    return shot;
}

// Whether the sound server plays a stream of process `pid`.
inline bool processPlays(const XSession &x, qint64 pid)
{
    const QString out = QString::fromUtf8(x.run(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")}));
    // One block per stream; a corked stream is one the program holds ready
    // for its next play, silent.
    for (const QString &input : out.split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts))
        if (input.contains(QStringLiteral("application.process.id = \"%1\"").arg(pid)) &&
            !input.contains(QStringLiteral("Corked: yes")))
            return true;
    return false;
}

// Whether the sound server plays a stream of the started program.
inline bool programPlays(XSession &x)
{
    return processPlays(x, x.process().processId());
}

// Waits until `plays` is what programPlays() answers.
// Waits until `ready()` holds or `timeoutMs` have passed; whether it held.
template <typename Ready>
bool poll(Ready ready, int timeoutMs, int stepMs = 50)
{
    QElapsedTimer clock;
    clock.start();
    do {
        if (ready())
            return true;
        QThread::msleep(stepMs);
    } while (clock.elapsed() < timeoutMs);
    return bool(ready());
}

inline bool waitForPlaying(XSession &x, bool plays, int timeoutMs)
{
    return poll([&] { return programPlays(x) == plays; }, timeoutMs);
}

// Whether X window `upper` is stacked above `lower` (xwininfo lists the
// root's children from the top down).
inline bool stackedAbove(const XSession &x, const QString &upper, const QString &lower)
{
    const QString out =
        QString::fromUtf8(x.run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")}));
    auto at = [&](const QString &window) {
        const QString hex = QStringLiteral("0x%1 ").arg(window.toULongLong(), 0, 16);
        return out.indexOf(hex);
    };
    return at(upper) >= 0 && at(lower) >= 0 && at(upper) < at(lower);
}

// The cover window's picture control, in the window's coordinates.
inline const QRect kCoverPicture(18 + 15, 10 + 14, 324, 204);

struct GreetingChecks {
    // The picture the cover should show, centred in its control.
    std::optional<QImage> picture;
    // The recording is heard while the cover shows.
    bool heard = false;
    // ...and still plays when the learner enters the program, so that its
    // stop can be seen.
    bool stoppedOnEntering = false;
};

// The learner's way into the program: the cover window (its picture, its
// recording) and then the About window, before the main window; the cover's
// "    Click Here" and the About window's "Enter the Lexidom" pressed.
inline void passGreeting(XSession &x, const GreetingChecks &checks = {})
{
    auto cover = x.waitForWindow(QStringLiteral("Vocarama - Russian"), 15000);
    ASSERT_TRUE(cover.has_value()) << "no cover window";
    EXPECT_TRUE(x.windows(QStringLiteral("Vocarama")).isEmpty()) << "the main window came before the cover";
    if (checks.heard)
        EXPECT_TRUE(waitForPlaying(x, true, 5000)) << "the cover recording is not heard";
    if (checks.picture) {
        const QImage &picture = *checks.picture;
        const QPoint origin = kCoverPicture.topLeft() + QPoint((kCoverPicture.width() - picture.width()) / 2,
                                                               (kCoverPicture.height() - picture.height()) / 2);
        const QPoint samples[] = {{picture.width() / 4, picture.height() / 4},
                                  {picture.width() * 3 / 4, picture.height() / 4},
                                  {picture.width() / 4, picture.height() * 3 / 4},
                                  {picture.width() * 3 / 4, picture.height() * 3 / 4}};
        auto shows = [&](const QImage &shot) {
            for (QPoint p : samples)
                if (!nearColour(shot.pixelColor(origin + p), picture.pixelColor(p)))
                    return false;
            return true;
        };
        const QImage shot = settledShot(x, *cover, shows);
        for (QPoint p : samples)
            EXPECT_TRUE(nearColour(shot.pixelColor(origin + p), picture.pixelColor(p)))
                << "cover picture at " << p.x() << "," << p.y() << ": "
                << shot.pixelColor(origin + p).name().toStdString() << " for "
                << picture.pixelColor(p).name().toStdString();
    }
    const QRect coverRect = x.geometry(*cover);
    x.click(coverRect.topLeft() + QPoint(220 + 64, 244 + 16));

    auto about = x.waitForWindow(QStringLiteral("About"), 10000);
    ASSERT_TRUE(about.has_value()) << "no About window after the cover";
    EXPECT_TRUE(x.windows(QStringLiteral("Vocarama - Russian")).isEmpty()) << "the cover stayed";
    EXPECT_TRUE(x.windows(QStringLiteral("Vocarama")).isEmpty()) << "the main window came before About";
    if (checks.stoppedOnEntering)
        EXPECT_TRUE(programPlays(x)) << "closing the cover stopped its recording";
    const QRect aboutRect = x.geometry(*about);
    x.click(aboutRect.topLeft() + QPoint(192 + 78, 248 + 19));
    if (checks.stoppedOnEntering)
        EXPECT_TRUE(waitForPlaying(x, false, 3000)) << "the recording goes on after Enter the Lexidom";
}
