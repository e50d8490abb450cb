#pragma once

#include "authoring/bmp_file.h"
#include "authoring/scene_geometry.h"
#include "demogen/content.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QVector>

// One word of a painted scene.
struct PaintedWord {
    const SceneItem *item = nullptr;
    QRectF object;      // the object's extent in display units
    int x = 0, y = 0;   // marker position in picture units
    QRect label;        // the marker label in display units (24 or 32 wide, 24 high)
};

struct PaintedScene {
    // The scene drawn at twice the display size (1236 x 840): the picture
    // surface and the hidden rows below it, without the marker badges.
    QImage canvas;
    QVector<PaintedWord> words;   // in region order
};

// Paints scenes from their content: background shapes and emoji artwork,
// drawn at twice the display size; the authoring library then puts a dark
// badge under every marker, scales the canvas to the 640 x 200 picture (the
// display's 618 x 315 area becomes the top 150 rows) and reduces it to 16
// colours. Checks the layout: every marker inside the shown area, next
// to its object, clear of the other markers and of the other objects' middles.
class ScenePainter {
public:
    ScenePainter();

    // With `strict` (the default) a layout that breaks a rule is an error;
    // otherwise its problems are only reported on the error output.
    void setStrict(bool strict) { strict_ = strict; }

    // Throws ContentError when the layout breaks a rule or an emoji is missing.
    PaintedScene paint(const Topic &topic);

    // The scene as the scene window shows it (622 x 443, picture band
    // stretched, white marker numbers), for looking at the layout.
    static QImage preview(const PaintedScene &scene, const IndexedPicture &picture);

    // The emoji drawn from Noto Color Emoji and cut to its visible pixels.
    QImage emoji(const QString &sequence, int line);

private:
    QHash<QString, QImage> emojiCache_;
    bool strict_ = true;
};
