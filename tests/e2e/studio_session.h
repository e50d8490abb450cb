#pragma once

// Vocarama Studio on the test X server, as its end-to-end tests drive it:
// windows found by process and title, text typed into them, the Vocarama
// that Try it starts, and the tests' fixture.

#include "atspi_e2e_test.h"
#include "e2e_support.h"
#include "x_session.h"

#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace studio_e2e {

// The visible top-level windows of process `pid` whose title matches the
// extended regular expression `title`, as xdotool lists them.
inline QStringList windowsOf(const XSession &x, qint64 pid, const QString &title)
{
    return QString::fromUtf8(x.run(QStringLiteral("xdotool"),
                                   {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), title}))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The studio's top-level window whose title begins with `title` (the
// studio's name follows it, behind a dash), once it shows; empty when none
// came within `timeoutMs`.
inline QString studioWindow(XSession &x, const QString &title, int timeoutMs = 15000)
{
    QString found;
    poll(
        [&] {
            found = windowsOf(x, x.process().processId(), QStringLiteral("^%1( |$)").arg(title)).value(0);
            return !found.isEmpty();
        },
        timeoutMs);
    return found;
}

// Types `text` into window `w`; letters the keyboard map lacks (Cyrillic)
// are mapped by xdotool one at a time, and the program needs a moment to
// learn each mapping.
inline void typeText(const XSession &x, const QString &w, const QString &text)
{
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    x.run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), w});
    x.run(
        QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), ascii ? QStringLiteral("40") : QStringLiteral("300"), text},
        60000);
    QThread::msleep(200);
}

// The Vocarama the studio started, while it runs: its process, or 0.
inline qint64 vocaramaOf(XSession &x)
{
    if (x.process().state() == QProcess::NotRunning)
        return 0;
    return QString::fromUtf8(
               x.run(QStringLiteral("pgrep"), {QStringLiteral("-P"), QString::number(x.process().processId()),
                                               QStringLiteral("-x"), QStringLiteral("vocarama")}))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
        .value(0)
        .toLongLong();
}

// The studio's end-to-end tests: those of the accessibility bus, with a
// temporary folder, and the Vocarama that Try it started, which goes with
// the test.
class StudioE2ETest : public AtspiE2ETest {
protected:
    void SetUp() override
    {
        AtspiE2ETest::SetUp();
        if (setUpPassed())
            ASSERT_TRUE(temp.isValid());
    }
    void TearDown() override
    {
        // Vocarama is the studio's child and goes with it; should the studio
        // have stopped otherwise, here.
        if (vocarama_ > 0)
            ::kill(pid_t(vocarama_), SIGKILL);
    }

    QTemporaryDir temp;
    XSession x;
    AtspiClient reader;
    qint64 vocarama_ = 0; // the Vocarama the studio started, once seen
};

} // namespace studio_e2e
