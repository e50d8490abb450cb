#pragma once

// Drives the real program in a real X server: starts it, finds its windows
// with xdotool, presses keys and buttons, and reads screenshots.

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

class XSession {
public:
    // The X display the end-to-end tests use; empty when there is none.
    static QString display();

    // Drives the program on `display` (the end-to-end tests' own by default).
    explicit XSession(QString display = XSession::display()) : display_(std::move(display)) {}

    // Runs a command to its end; returns its standard output.
    QByteArray run(const QString &program, const QStringList &args, int timeoutMs = 10000) const;

    // Starts the program with `dir` as its working directory, the command-line
    // arguments `args` and the environment variables `env` set.
    void start(const std::filesystem::path &dir, bool withSound, const QStringList &args = {},
               const QProcessEnvironment &env = {});
    QProcess &process() { return program_; }
    bool waitForExit(int timeoutMs);

    // Windows of the started program whose title is exactly `title`.
    QStringList windows(const QString &title) const;
    // Waits until a window titled `title` other than those in `except` exists.
    std::optional<QString> waitForWindow(const QString &title, int timeoutMs, const QStringList &except = {}) const;
    QRect geometry(const QString &window) const;

    void click(QPoint screenPoint) const;
    void move(QPoint screenPoint) const;
    // Gives `window` the keyboard focus and presses `key` there.
    void key(const QString &window, const QString &key) const;

    // A picture of the window's content as the X server holds it, window
    // coordinates. (Without a window manager, a capture of the whole screen
    // can miss what one window draws over another.)
    QImage screenshot(const QString &window) const;

    ~XSession();

private:
    QProcessEnvironment environment() const;
    QString display_;
    QProcess program_;
};
