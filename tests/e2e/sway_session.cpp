/*
 * Starts a headless sway for one test and answers questions about it through swaymsg on its IPC
 * socket. The constructor checks for the tools, prepares a runtime directory owned by the user
 * sway will run as, writes the configuration, starts sway, waits for its Wayland and IPC sockets,
 * then starts a long-lived wtype and waits until sway lists a keyboard. Any failure stores a
 * reason in problem_ and returns early, so the socket paths may stay empty. windows(), window(),
 * waitForWindow() and command() all parse swaymsg output, and the destructor stops the keyboard
 * before sway.
 */
#include "sway_session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QThread>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One budget shared by both start-up waits: the same clock runs on from the socket wait into the
// keyboard wait, so sockets found after 14 s leave the keyboard only 1 s.
constexpr int kStartMs = 15000;

// Collects the windows of `pid` under `node`; `floating` and `stacking` tell
// where the nearest floating container above lies.
void collect(const QJsonObject &node, qint64 pid, bool floating, int stacking, std::vector<SwayWindow> &out)
{
    // Windows without a pid read as -1 and never match; a matching window keeps the floating and
    // stacking of the nearest floating_nodes entry above it, or false and -1 when there is none.
    if (node.value(QStringLiteral("pid")).toInteger(-1) == pid)
        out.push_back({node.value(QStringLiteral("id")).toInteger(), node.value(QStringLiteral("name")).toString(),
                       node.value(QStringLiteral("focused")).toBool(), node.value(QStringLiteral("urgent")).toBool(),
                       floating, stacking});
    for (const QJsonValue child : node.value(QStringLiteral("nodes")).toArray())
        collect(child.toObject(), pid, floating, stacking, out);
    // A floating child's index is its stacking, so three floating windows get 0, 1 and 2, the last
    // one on top.
    const QJsonArray floats = node.value(QStringLiteral("floating_nodes")).toArray();
    for (int i = 0; i < floats.size(); ++i)
        collect(floats[i].toObject(), pid, true, i, out);
}

// chmod repeats the mode because mkdir's mode is reduced by the umask; the && chain stops at the
// first failing call and returns false.
bool makeDirectory(const QString &path, mode_t mode, uid_t owner, gid_t group)
{
    const QByteArray name = QFile::encodeName(path);
    return ::mkdir(name.constData(), mode) == 0 && ::chown(name.constData(), owner, group) == 0 &&
           ::chmod(name.constData(), mode) == 0;
}

} // namespace

SwaySession::SwaySession(const QStringList &settings) : dir_(QStringLiteral("/tmp/vocarama-sway-XXXXXX"))
{
    // The first missing tool ends the constructor, and its name goes into problem_.
    for (const char *tool : {"sway", "swaymsg", "wtype"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            problem_ = QStringLiteral("no %1 (tools/install-deps installs it)").arg(QString::fromLatin1(tool));
            return;
        }
    if (!dir_.isValid()) {
        problem_ = QStringLiteral("no temporary directory: ") + dir_.errorString();
        return;
    }
    // sway refuses to run as root: as root, it runs as nobody, which must
    // read its configuration and own its runtime directory.
    const bool root = ::geteuid() == 0;
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (root) {
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
            problem_ =
                QStringLiteral("running as root, but there is no user nobody or no setpriv to start sway as one");
            return;
        }
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
    }
    ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);
    // The temporary directory was just opened to 0755 so that sway's user can reach config and
    // runtime inside it; runtime itself is 0700 and belongs to that user.
    const QString runtime = dir_.filePath(QStringLiteral("runtime"));
    if (!makeDirectory(runtime, 0700, uid, gid)) {
        problem_ = QStringLiteral("cannot make sway's runtime directory ") + runtime;
        return;
    }
    // One output the size of Weston's in the other Wayland tests, no
    // Xwayland, no bar.
    const QString config = dir_.filePath(QStringLiteral("config"));
    // The caller's settings follow the two fixed lines; with no settings the file holds just those
    // two.
    const QStringList lines =
        QStringList{QStringLiteral("output HEADLESS-1 resolution 1200x960"), QStringLiteral("xwayland disable")} +
        settings;
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n') < 0 ||
        !file.flush()) {
        problem_ = QStringLiteral("cannot write ") + config;
        return;
    }
    file.close();
    // Readable by group and others so that nobody, when sway runs as it, can read a file the
    // test's user owns.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    // Built from scratch rather than inherited: only PATH is carried over, and the wlroots
    // variables choose the headless backend, no input devices and the pixman software renderer.
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("HOME"), dir_.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    sway_.setProcessEnvironment(env);
    sway_.setWorkingDirectory(dir_.path());
    // Everything sway prints goes to sway.log, whose last 2000 bytes explain a failed start.
    sway_.setProcessChannelMode(QProcess::MergedChannels);
    sway_.setStandardOutputFile(dir_.filePath(QStringLiteral("sway.log")));
    const QStringList swayArgs{QStringLiteral("sway"), QStringLiteral("-c"), config};
    if (root)
        sway_.start(QStringLiteral("setpriv"),
                    QStringList{QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(gid),
                                QStringLiteral("--clear-groups"), QStringLiteral("--")} +
                        swayArgs);
    else
        sway_.start(swayArgs.first(), swayArgs.mid(1));
    // Should sway fail to start, its state is not Running, so the loop below ends at once and
    // problem_ says it ended.
    sway_.waitForStarted();

    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kStartMs && sway_.state() == QProcess::Running &&
           (waylandDisplay_.isEmpty() || ipcSocket_.isEmpty())) {
        // QDir::System is needed because sockets are not regular files; the .lock file beside each
        // wayland- socket is skipped, and the full path serves as WAYLAND_DISPLAY.
        for (const QFileInfo &entry : QDir(runtime).entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
            if (entry.fileName().startsWith(QLatin1String("wayland-")) &&
                !entry.fileName().endsWith(QLatin1String(".lock")))
                waylandDisplay_ = entry.filePath();
            if (entry.fileName().startsWith(QLatin1String("sway-ipc.")))
                ipcSocket_ = entry.filePath();
        }
        QThread::msleep(50);
    }
    if (waylandDisplay_.isEmpty() || ipcSocket_.isEmpty()) {
        QFile log(dir_.filePath(QStringLiteral("sway.log")));
        log.open(QIODevice::ReadOnly);
        problem_ =
            QStringLiteral("sway did not start (%1): %2")
                .arg(sway_.state() == QProcess::Running ? QStringLiteral("no sockets") : QStringLiteral("it ended"),
                     QString::fromLocal8Bit(log.readAll().right(2000)));
        return;
    }

    // The keyboard stays from here to the end: a keyboard that came only for
    // a key would reach the program before it had asked for its events.
    QProcessEnvironment client = QProcessEnvironment::systemEnvironment();
    client.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay_);
    keyboard_.setProcessEnvironment(client);
    // wtype -s keeps the process, and with it its virtual keyboard, alive for an hour; the
    // destructor ends it.
    keyboard_.start(QStringLiteral("wtype"), {QStringLiteral("-s"), QStringLiteral("3600000")});
    keyboard_.waitForStarted();
    bool keyboard = false;
    // Stops at the first input whose type is keyboard, or when the shared budget runs out or wtype
    // exits.
    while (clock.elapsed() < kStartMs && keyboard_.state() == QProcess::Running && !keyboard) {
        for (const QJsonValue input :
             QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_inputs")})).array())
            keyboard =
                keyboard || input.toObject().value(QStringLiteral("type")).toString() == QLatin1String("keyboard");
        QThread::msleep(50);
    }
    // No return is needed here: this is the constructor's last step either way.
    if (!keyboard)
        problem_ = QStringLiteral("the virtual keyboard (wtype) did not come: ") +
                   QString::fromLocal8Bit(keyboard_.readAllStandardError());
}

SwaySession::~SwaySession()
{
    // The keyboard is stopped before sway; each gets 3 s to end on terminate before it is killed.
    for (QProcess *process : {&keyboard_, &sway_})
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(3000)) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
}

// A swaymsg that hangs is killed after 5 s; its output may then be empty, which fromJson turns
// into an empty document, so windows() finds none and command() returns false.
QByteArray SwaySession::swaymsg(const QStringList &args) const
{
    QProcess p;
    p.start(QStringLiteral("swaymsg"), QStringList{QStringLiteral("-s"), ipcSocket_} + args);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
    }
    return p.readAllStandardOutput();
}

std::vector<SwayWindow> SwaySession::windows(qint64 pid) const
{
    std::vector<SwayWindow> out;
    // The root is neither floating nor stacked, hence false and -1.
    collect(QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")})).object(), pid, false,
            -1, out);
    return out;
}

std::optional<SwayWindow> SwaySession::window(qint64 pid, const QString &title) const
{
    // With two windows of one title, the first in tree order wins.
    for (const SwayWindow &w : windows(pid))
        if (w.title == title)
            return w;
    return std::nullopt;
}

std::optional<SwayWindow> SwaySession::waitForWindow(qint64 pid, const QString &title, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    // The do-while looks at least once, even with a timeout of 0.
    do {
        if (auto w = window(pid, title))
            return w;
        QThread::msleep(100);
    } while (clock.elapsed() < timeoutMs);
    return std::nullopt;
}

bool SwaySession::command(const QString &text) const
{
    // The -- keeps a command starting with a dash from being read as a swaymsg option; every reply
    // in the array must report success, and no replies count as failure.
    const QJsonArray replies = QJsonDocument::fromJson(swaymsg({QStringLiteral("--"), text})).array();
    if (replies.isEmpty())
        return false;
    for (const QJsonValue reply : replies)
        if (!reply.toObject().value(QStringLiteral("success")).toBool())
            return false;
    return true;
}

void SwaySession::key(const QString &key) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay_);
    p.setProcessEnvironment(env);
    // Each key runs its own short wtype, whose -k presses and releases the named key.
    p.start(QStringLiteral("wtype"), {QStringLiteral("-k"), key});
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
    }
}
