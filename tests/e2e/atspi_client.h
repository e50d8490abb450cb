#pragma once

// The accessibility end-to-end tests' screen reader: atspi_probe.py, started
// once per test for the program under test, asked one JSON request a line.

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// What a reader learns of one accessible object.
struct AccessibleInfo {
    QString name;
    QString role;
    QStringList interfaces;
    std::optional<QString> text; // the Text interface's characters, when it has one
    QString description;
    QStringList states;
    QStringList actions;

    static AccessibleInfo from(const QJsonObject &o)
    {
        AccessibleInfo info;
        info.name = o.value(QStringLiteral("name")).toString();
        info.role = o.value(QStringLiteral("role")).toString();
        for (const QJsonValue &i : o.value(QStringLiteral("interfaces")).toArray())
            info.interfaces << i.toString();
        if (o.value(QStringLiteral("text")).isString())
            info.text = o.value(QStringLiteral("text")).toString();
        info.description = o.value(QStringLiteral("description")).toString();
        for (const QJsonValue &s : o.value(QStringLiteral("states")).toArray())
            info.states << s.toString();
        for (const QJsonValue &a : o.value(QStringLiteral("actions")).toArray())
            info.actions << a.toString();
        return info;
    }
    bool has(const char *state) const { return states.contains(QLatin1String(state)); }
};

class AtspiClient {
public:
    static QString python() { return QStringLiteral("/usr/bin/python3"); }
    static QString script() { return QStringLiteral(VOCARAMA_ATSPI_PROBE); }

    // Whether AT-SPI can be used here: exit code 0 (yes), 2 (a package is
    // missing), 1 (no session bus with the accessibility bus); and why not.
    static std::pair<int, QString> check()
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(python(), {script(), QStringLiteral("check")});
        if (!p.waitForStarted(5000))
            return {2, QStringLiteral("cannot run %1 (package python3)").arg(python())};
        p.waitForFinished(30000);
        return {p.exitCode(), QString::fromUtf8(p.readAll()).trimmed()};
    }

    // Starts the probe for the program `pid`; empty, or what went wrong.
    QString start(qint64 pid)
    {
        probe_.setProcessChannelMode(QProcess::SeparateChannels);
        probe_.setReadChannel(QProcess::StandardOutput);
        probe_.start(python(), {script(), QStringLiteral("serve"), QString::number(pid)});
        if (!probe_.waitForStarted(5000))
            return QStringLiteral("the probe did not start");
        const QJsonObject ready = readAnswer(20000);
        if (!ready.value(QStringLiteral("ok")).toBool())
            return QStringLiteral("the probe is not ready: ") + QString::fromUtf8(probe_.readAllStandardError());
        return {};
    }

    // Sends one request and waits for its answer (the probe's own timeouts
    // are inside `request`; `waitMs` bounds the whole exchange).
    QJsonObject ask(const QJsonObject &request, int waitMs = 20000)
    {
        send(request);
        return readAnswer(waitMs);
    }
    // The two halves of ask(), for a request that is answered late.
    void send(const QJsonObject &request)
    {
        probe_.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
        probe_.waitForBytesWritten(1000);
    }
    QJsonObject receive(int waitMs = 20000) { return readAnswer(waitMs); }

    // Waits until the program has joined the accessibility bus.
    bool waitForApp(int timeoutMs)
    {
        return ask({{"cmd", "app"}, {"timeout", timeoutMs}}, timeoutMs + 10000).value(QStringLiteral("ok")).toBool();
    }

    struct Found {
        int id = -1;
        AccessibleInfo info;
        QString error;
        explicit operator bool() const { return id >= 0; }
    };
    // Waits until an object of `window` has `role` and `name` (empty: any;
    // names compare without surrounding blanks).
    Found find(const QString &window, const QString &role, const QString &name, int timeoutMs = 5000)
    {
        QJsonObject request{{"cmd", "find"}, {"timeout", timeoutMs}};
        if (!window.isEmpty())
            request.insert(QStringLiteral("window"), window);
        if (!role.isEmpty())
            request.insert(QStringLiteral("role"), role);
        if (!name.isEmpty())
            request.insert(QStringLiteral("name"), name);
        const QJsonObject answer = ask(request, timeoutMs + 10000);
        Found found;
        if (answer.value(QStringLiteral("ok")).toBool()) {
            found.id = answer.value(QStringLiteral("id")).toInt();
            found.info = AccessibleInfo::from(answer.value(QStringLiteral("info")).toObject());
        } else {
            found.error = answer.value(QStringLiteral("error")).toString();
        }
        return found;
    }

    QList<AccessibleInfo> list(const QString &window, const QString &role)
    {
        QJsonObject request{{"cmd", "list"}};
        if (!window.isEmpty())
            request.insert(QStringLiteral("window"), window);
        if (!role.isEmpty())
            request.insert(QStringLiteral("role"), role);
        QList<AccessibleInfo> items;
        for (const QJsonValue &v : ask(request).value(QStringLiteral("items")).toArray())
            items << AccessibleInfo::from(v.toObject());
        return items;
    }

    std::optional<AccessibleInfo> info(int id)
    {
        const QJsonObject answer = ask({{"cmd", "info"}, {"id", id}});
        if (!answer.value(QStringLiteral("ok")).toBool())
            return std::nullopt;
        return AccessibleInfo::from(answer.value(QStringLiteral("info")).toObject());
    }

    // Where the object is on the screen; empty when it cannot say.
    std::optional<QRect> extents(int id)
    {
        const QJsonObject answer = ask({{"cmd", "extents"}, {"id", id}});
        if (!answer.value(QStringLiteral("ok")).toBool())
            return std::nullopt;
        return QRect(answer.value(QStringLiteral("x")).toInt(), answer.value(QStringLiteral("y")).toInt(),
                     answer.value(QStringLiteral("width")).toInt(), answer.value(QStringLiteral("height")).toInt());
    }

    // Does the action `name` (e.g. "Press"); the answer (ok, ms, error).
    QJsonObject act(int id, const QString &name) { return ask({{"cmd", "action"}, {"id", id}, {"action", name}}); }

    // Asks the program for the object's name; the name and the round trip's
    // milliseconds, measured in the probe around that query alone.
    QJsonObject timedName(int id) { return ask({{"cmd", "timed_name"}, {"id", id}}); }

    QString errors() { return QString::fromUtf8(probe_.readAllStandardError()); }

    ~AtspiClient()
    {
        if (probe_.state() != QProcess::NotRunning) {
            probe_.closeWriteChannel();
            if (!probe_.waitForFinished(2000)) {
                probe_.kill();
                probe_.waitForFinished(2000);
            }
        }
    }

private:
    QJsonObject readAnswer(int waitMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!probe_.canReadLine()) {
            if (probe_.state() == QProcess::NotRunning || clock.elapsed() > waitMs)
                return {{"ok", false}, {"error", QStringLiteral("no answer from the probe: ") + errors()}};
            probe_.waitForReadyRead(100);
        }
        const QJsonDocument doc = QJsonDocument::fromJson(probe_.readLine());
        return doc.object();
    }

    QProcess probe_;
};
