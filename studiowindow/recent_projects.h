#pragma once

#include <QString>
#include <QStringList>

// The project files opened last, newest first, kept in the studio's
// settings between runs.
class RecentProjects {
public:
    static constexpr int kKept = 8;

    static QStringList list();
    // Puts `path` first.
    static void add(const QString &path);
    static void remove(const QString &path);
};
