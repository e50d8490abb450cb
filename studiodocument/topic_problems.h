#pragma once

#include "authoring/project.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// What the check finds in one topic, sorted by where it shows: the topic's
// own problems (its photo, its crop, its name) and each marker's.
struct TopicProblems {
    QStringList topic;
    QMap<int, QStringList> markers; // by marker index (0-based)

    bool isEmpty() const { return topic.isEmpty() && markers.isEmpty(); }
};

// The problems the check would report of topic `topic` of `project`, each
// without its place (the place is where it is shown). Problems of the whole
// project (the edition, the number of topics) are left to the whole check.
TopicProblems ProblemsOfTopic(const Project &project, int topic, const std::function<QString(const QString &)> &soundProblem);
