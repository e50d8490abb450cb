#pragma once

#include "authoring/project.h"

#include <QString>
#include <QStringList>

#include <functional>

// Everything that would keep a project from becoming an installation the
// program shows as authored, one message for each fault, each naming its
// place: `project.json: topic "Kitchen", marker 7: ...`.
//
// `soundProblem` tells what is wrong with a sound file (empty when it can be
// read); pictures are read here.
QStringList CheckProject(const Project &project, const std::function<QString(const QString &path)> &soundProblem);

// The crop of a topic: its own, or the largest of the picture surface's
// shape centred on the photo of size `photo`.
QRectF CropOf(const ProjectTopic &topic, QSizeF photo);
