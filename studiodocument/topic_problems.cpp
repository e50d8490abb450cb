/*
 * Runs the project check on a copy that holds only the given topic, with its extra, cover sound
 * and cover picture cleared, and sorts what the check finds by place.
 */
#include "studiodocument/topic_problems.h"

#include "authoring/project_check.h"

TopicProblems ProblemsOfTopic(const Project &project, int topic, const std::function<QString(const QString &)> &soundProblem)
{
    TopicProblems found;
    if (topic < 0 || topic >= project.topics.size())
        return found;
    // The topic alone: its place names it, and nothing else is checked twice.
    Project alone = project;
    alone.topics = {project.topics[topic]};
    alone.extra.clear();
    alone.coverSound = SoundSource();
    alone.coverPicture.clear();
    for (const ProjectProblem &p : FindProjectProblems(alone, soundProblem)) {
        if (!p.place.what.isEmpty() || p.place.topic.isEmpty())
            continue;
        // Marker places count from 1, so place.marker 3 goes under index 2; a marker place of 0 or
        // less is the topic's own problem.
        if (p.place.marker > 0)
            found.markers[p.place.marker - 1] << p.problem;
        else
            found.topic << p.problem;
    }
    return found;
}
