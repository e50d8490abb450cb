/*
 * Keeps the recent project list as one string list in an INI settings file of the user's scope,
 * opened anew for each call; a missing key reads as an empty list.
 */
#include "studiowindow/recent_projects.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString kKey = QStringLiteral("recentProjects");

QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vocarama"), QStringLiteral("vocarama-studio"));
}

} // namespace

QStringList RecentProjects::list()
{
    return settings().value(kKey).toStringList();
}

void RecentProjects::add(const QString &path)
{
    // Made absolute so one file reached by two relative paths is one entry. Example: with eight
    // entries, adding a new path drops the oldest; re-adding the third moves it first and keeps
    // eight.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = list();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    while (paths.size() > kKept)
        paths.removeLast();
    settings().setValue(kKey, paths);
}

void RecentProjects::remove(const QString &path)
{
    QStringList paths = list();
    paths.removeAll(QFileInfo(path).absoluteFilePath());
    settings().setValue(kKey, paths);
}
