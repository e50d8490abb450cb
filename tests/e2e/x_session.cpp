/*
 * Drives the program under test on one X display by running command-line tools as child processes
 * with DISPLAY set to the session's display. start launches the binary into program_, whose
 * process id then narrows the window searches of windows and waitForWindow. The pointer and key
 * helpers sleep after each command so the program can react before the next query. geometry and
 * screenshot read back what the server shows, and the destructor kills the program if it still
 * runs.
 */
#include "x_session.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

QString XSession::display()
{
    return qEnvironmentVariable("VOCARAMA_E2E_DISPLAY");
}

QProcessEnvironment XSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    // Children default to X; the Wayland tests put QT_QPA_PLATFORM back through the extra
    // environment of start, which is inserted after this.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return env;
}

QByteArray XSession::run(const QString &program, const QStringList &args, int timeoutMs) const
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(program, args);
    // On timeout the tool is killed and reaped, and whatever it printed before that is still
    // returned.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
    }
    return p.readAllStandardOutput();
}

void XSession::start(const std::filesystem::path &dir, bool withSound, const QStringList &args,
                     const QProcessEnvironment &extra)
{
    QProcessEnvironment env = environment();
    // The program is pointed at a socket path under /nonexistent, so it cannot reach the session's
    // sound server; a PULSE_SERVER in extra, inserted next, overrides this.
    if (!withSound)
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/vocarama-no-sound"));
    env.insert(extra);
    program_.setProcessEnvironment(env);
    program_.setWorkingDirectory(QString::fromStdString(dir.string()));
    // The program's output goes straight to the test's own stdout and stderr instead of being
    // buffered.
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    program_.start(QStringLiteral(VOCARAMA_BINARY), args);
    program_.waitForStarted();
}

bool XSession::waitForExit(int timeoutMs)
{
    return program_.waitForFinished(timeoutMs);
}

QStringList XSession::windows(const QString &title) const
{
    // The title is anchored as a regular expression, so "Vocarama" does not match "Vocarama -
    // Scene"; --onlyvisible leaves out unmapped windows.
    const QString out = QString::fromUtf8(
        run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                        QString::number(program_.processId()), QStringLiteral("--name"),
                                        QStringLiteral("^%1$").arg(title)}));
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

std::optional<QString> XSession::waitForWindow(const QString &title, int timeoutMs, const QStringList &except) const
{
    QElapsedTimer clock;
    clock.start();
    // A timeout of zero or less returns nullopt without searching; ids in except are skipped, so a
    // caller can wait for a second window of the same title.
    while (clock.elapsed() < timeoutMs) {
        for (const QString &w : windows(title))
            if (!except.contains(w))
                return w;
        QThread::msleep(100);
    }
    return std::nullopt;
}

QRect XSession::geometry(const QString &window) const
{
    // Where the window's client area is on the screen. (xdotool's answer is
    // off by the frame under a window manager that reparents.)
    const QString out = QString::fromUtf8(run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}));
    int x = 0, y = 0, w = 0, h = 0;
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString key = line.left(colon).trimmed();
        // A value that is not a number reads as 0, and a missing key leaves its field at 0.
        const int v = line.mid(colon + 1).trimmed().toInt();
        if (key == QLatin1String("Absolute upper-left X"))
            x = v;
        else if (key == QLatin1String("Absolute upper-left Y"))
            y = v;
        else if (key == QLatin1String("Width"))
            w = v;
        else if (key == QLatin1String("Height"))
            h = v;
    }
    return {x, y, w, h};
}

void XSession::move(QPoint p) const
{
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    QThread::msleep(100);
}

void XSession::click(QPoint p) const
{
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                                    QStringLiteral("click"), QStringLiteral("1")});
    QThread::msleep(150);
}

void XSession::key(const QString &window, const QString &key) const
{
    // --sync waits until the focus has arrived, so the key goes to this window.
    run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
    QThread::msleep(150);
}

QImage XSession::screenshot(const QString &window) const
{
    QProcess xwd;
    QProcess convert;
    xwd.setProcessEnvironment(environment());
    xwd.setStandardOutputProcess(&convert);
    xwd.start(QStringLiteral("xwd"), {QStringLiteral("-id"), window, QStringLiteral("-silent")});
    // xwd's output is piped into convert, which turns the XWD dump into PNG on its stdout.
    convert.start(QStringLiteral("/usr/bin/convert"), {QStringLiteral("xwd:-"), QStringLiteral("png:-")});
    xwd.waitForFinished(10000);
    convert.waitForFinished(10000);
    const QByteArray png = convert.readAllStandardOutput();
    // Keep every screenshot where the developer asks for them.
    static int taken = 0;
    const QString keep = qEnvironmentVariable("VOCARAMA_E2E_SHOTS");
    if (!keep.isEmpty()) {
        // The counter is shared by all sessions in the process and zero-padded to two digits:
        // shot-01.png, shot-02.png, and so on.
        QFile file(QStringLiteral("%1/shot-%2.png").arg(keep).arg(++taken, 2, 10, QLatin1Char('0')));
        if (file.open(QIODevice::WriteOnly))
            file.write(png);
    }
    return QImage::fromData(png, "PNG");
}

XSession::~XSession()
{
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished(3000);
    }
}
