#pragma once

// The Wayland compositor of the test services (Weston, drawing into a window
// of its own X server, where xdotool gives it pointer and keys): where it
// has placed the program's windows and how it stacks them, as its debug
// stream tells (weston-debug scene-graph).

#include "x_session.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QThread>

#include <optional>
#include <vector>

inline QString westonSocket()
{
    return qEnvironmentVariable("VOCARAMA_WAYLAND_DISPLAY");
}

// The X server Weston draws into; its output lies at the screen's origin.
inline QString westonXDisplay()
{
    return qEnvironmentVariable("VOCARAMA_WESTON_X_DISPLAY");
}

struct WestonWindow {
    QString title;
    QRect frame;                 // the surface, decorations included, in output coordinates
    std::optional<QRect> opaque; // the client area of a decorated window
};

// The top-level windows of process `pid`, the top one first.
inline std::vector<WestonWindow> westonWindows(qint64 pid)
{
    QProcess debug;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), westonSocket());
    debug.setProcessEnvironment(env);
    debug.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    if (!debug.waitForFinished(5000))
        debug.kill();
    const QStringList lines = QString::fromUtf8(debug.readAllStandardOutput()).split(QLatin1Char('\n'));
    static const QRegularExpression view(
        QStringLiteral(R"(role xdg_toplevel, PID (\d+), .*top-level window '(.*)' of )"));
    static const QRegularExpression rect(QStringLiteral(R"((position|opaque): \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))"));
    std::vector<WestonWindow> out;
    bool ours = false;
    for (const QString &line : lines) {
        if (const auto m = view.match(line); m.hasMatch()) {
            ours = m.captured(1).toLongLong() == pid;
            if (ours)
                out.push_back({m.captured(2), {}, std::nullopt});
            continue;
        }
        if (line.contains(QStringLiteral("View ")))
            ours = false;
        if (!ours)
            continue;
        if (const auto m = rect.match(line); m.hasMatch()) {
            const QRect r(QPoint(m.captured(2).toInt(), m.captured(3).toInt()),
                          QPoint(m.captured(4).toInt() - 1, m.captured(5).toInt() - 1));
            if (m.captured(1) == QLatin1String("position"))
                out.back().frame = r;
            else
                out.back().opaque = r;
        }
    }
    return out;
}

inline std::optional<WestonWindow> westonWindow(qint64 pid, const QString &title)
{
    for (const WestonWindow &w : westonWindows(pid))
        if (w.title == title)
            return w;
    return std::nullopt;
}

inline std::optional<WestonWindow> waitForWestonWindow(qint64 pid, const QString &title, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    do {
        if (auto w = westonWindow(pid, title))
            return w;
        QThread::msleep(100);
    } while (clock.elapsed() < timeoutMs);
    return std::nullopt;
}

// Whether the window titled `upper` is stacked above the one titled `lower`.
inline bool westonAbove(qint64 pid, const QString &upper, const QString &lower)
{
    int u = -1, l = -1, i = 0;
    for (const WestonWindow &w : westonWindows(pid)) {
        if (w.title == upper && u < 0)
            u = i;
        if (w.title == lower && l < 0)
            l = i;
        ++i;
    }
    return u >= 0 && l >= 0 && u < l;
}

// The client area of a window whose client is `client` large: its opaque
// region when the compositor knows one, else the surface less even borders
// and a title bar.
inline QRect clientArea(const WestonWindow &w, QSize client)
{
    if (w.opaque && w.opaque->size() == client)
        return *w.opaque;
    const int side = (w.frame.width() - client.width()) / 2;
    const int top = w.frame.height() - client.height() - side;
    return QRect(w.frame.topLeft() + QPoint(side, top), client);
}
