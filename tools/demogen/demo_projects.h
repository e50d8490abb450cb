#pragma once

#include "authoring/project.h"
#include "demogen/content.h"
#include "demogen/scene_painter.h"
#include "demogen/script_content.h"

#include <QImage>
#include <QMap>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QVector>

// One demo installation: its edition and its cover.
struct DemoEdition {
    QString key;          // the installation directory's name (the key line of SceneTi)
    EditionChoice choice; // the languages
    QString coverText;    // what the cover recording says
    QStringList coverEmoji;
    QRgb coverColour = 0;
};

// The demo editions: "Span", "RUSSIAN", "ENG", "ENGLISH", "KOREAN",
// "JAPANESE", "CHINESE" and "EngChi".
const QVector<DemoEdition> &DemoEditions();

// The demo's content as projects: the painted scenes and the pictures the
// projects name, by name (the builder takes them instead of files).
class DemoProjects {
public:
    DemoProjects(const Content &content, const ScriptContent &scripts, ScenePainter &painter);

    // The project of one edition; every recording synthesised.
    Project project(const DemoEdition &edition) const;
    // The pictures the projects name: the scenes, symbols and covers.
    const QMap<QString, QImage> &images() const { return images_; }
    // The painted scene of topic `index` (the topics in order, then the extra).
    const PaintedScene &scene(int index) const { return scenes_.at(index); }

private:
    const Content &content_;
    const ScriptContent &scripts_;
    QVector<PaintedScene> scenes_;
    QMap<QString, QImage> images_;
};
