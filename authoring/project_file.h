#pragma once

#include "authoring/project.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

// A fault of a project: the file, where in it, and what was expected, as
// `project.json: topic "Kitchen", marker 7: expected a point [x, y]`.
struct ProjectError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where in a project a problem lies, for messages.
struct ProjectPlace {
    QString file = QStringLiteral("project.json");
    QString topic;   // the topic's English name (or its number when it has none)
    int marker = 0;  // 1-based; 0: the topic itself
    QString what;    // another part of the project ("cover", "edition")

    QString describe(const QString &problem) const;
};

// The project file: UTF-8 JSON, an object with "format": "vocarama-project"
// and "version": 1. Reads `bytes` as the project file `fileName` in
// directory `baseDir`; throws ProjectError naming the line or the place
// and what was expected.
Project ParseProject(const QByteArray &bytes, const QString &fileName, const QString &baseDir);
// Reads the project file at `path`.
Project LoadProject(const QString &path);
// The project as its file holds it (indented, keys in a fixed order).
QByteArray ProjectJson(const Project &project);
