#pragma once

// A Wayland compositor that offers xdg-activation (sway, headless), started
// for one test with a configuration of its own: sway runs as an ordinary
// user (it refuses root), with a runtime directory of its own, and a test
// running as root reaches its socket all the same. A virtual keyboard (wtype)
// is held for the whole session, so that the program has a keyboard from its
// start and every key pressed goes to the window sway focused; what sway
// shows is read from its tree (swaymsg).

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <vector>

struct SwayWindow {
    qint64 id = 0; // the container; a window mapped anew gets a new one
    QString title;
    bool focused = false;
    bool urgent = false;
    bool floating = false;
    int stacking = -1; // place among its workspace's floating windows, the top one last
};

class SwaySession {
public:
    // Starts sway with `settings` added to its configuration; problem() tells
    // why when it could not.
    explicit SwaySession(const QStringList &settings = {});
    ~SwaySession();
    SwaySession(const SwaySession &) = delete;
    SwaySession &operator=(const SwaySession &) = delete;

    // Empty once the compositor runs with its keyboard.
    QString problem() const { return problem_; }
    // WAYLAND_DISPLAY for a client: the socket's full path.
    QString waylandDisplay() const { return waylandDisplay_; }

    // The top-level windows of process `pid`.
    std::vector<SwayWindow> windows(qint64 pid) const;
    std::optional<SwayWindow> window(qint64 pid, const QString &title) const;
    std::optional<SwayWindow> waitForWindow(qint64 pid, const QString &title, int timeoutMs) const;
    // Runs a sway command (as a key binding would); whether sway took it.
    bool command(const QString &text) const;
    // Presses and releases `key` (an XKB key name) where the keyboard is.
    void key(const QString &key) const;

private:
    QByteArray swaymsg(const QStringList &args) const;

    QTemporaryDir dir_;
    QString problem_;
    QString waylandDisplay_;
    QString ipcSocket_;
    QProcess sway_;
    QProcess keyboard_;
};
