#pragma once

#include "authoring/project.h"
#include "authoring/project_file.h"

#include <QImageReader>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// Everything that would keep a project from becoming an installation the
// program shows as authored, one message for each fault, each naming its
// place: `project.json: topic "Kitchen", marker 7: ...`.
//
// `soundProblem` tells what is wrong with a sound file (empty when it can be
// read); pictures are read here.
QStringList CheckProject(const Project &project, const std::function<QString(const QString &path)> &soundProblem);

// One fault of a project and its place.
struct ProjectProblem {
    ProjectPlace place;
    QString problem;
};
// The same faults with their places apart, for a window that shows each
// beside what it concerns.
QVector<ProjectProblem> FindProjectProblems(const Project &project, const std::function<QString(const QString &path)> &soundProblem);

// The size of the picture `reader` reads as it is shown: turned as its
// orientation tag says (a photo taken upright on its side is taller than
// wide). The reader is left turning pictures.
QSize OrientedPictureSize(QImageReader &reader);

// The crop of a topic: its own, or the largest of the picture surface's
// shape centred on the photo of size `photo`.
QRectF CropOf(const ProjectTopic &topic, QSizeF photo);
