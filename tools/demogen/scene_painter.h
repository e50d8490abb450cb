#pragma once

#include "demogen/bmp_file.h"
#include "demogen/content.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QVector>

// The scene window the markers are laid out for: its size, and where the
// picture area (618 x 315, showing the picture's top 150 rows) sits in it.
inline constexpr int kWindowWidth = 622;
inline constexpr int kWindowHeight = 443;
inline constexpr int kImageLeft = 2;
inline constexpr int kImageTop = 2;
inline constexpr int kImageWidth = 618;
inline constexpr int kImageHeight = 315;
inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 200;

// Where the program puts the marker of picture position (x, y):
// left = round(622 / 640 * x), top = round((200 - y) * 0.9 * (443 / 200)),
// in extended precision, halves to even.
QPoint MarkerLabelPosition(int x, int y);

// One word of a painted scene.
struct PaintedWord {
    const SceneItem *item = nullptr;
    QRectF object;      // the object's extent in display units
    int x = 0, y = 0;   // marker position in picture units
    QRect label;        // the marker label in display units (24 or 32 wide, 24 high)
};

struct PaintedScene {
    IndexedPicture picture;       // 640 x 200, 16 colours
    QVector<PaintedWord> words;   // in region order
};

// Paints scenes from their content: background shapes and emoji artwork,
// drawn at twice the display size, with a dark badge under every marker so
// that its white number reads on any background; then scaled to the 640 x 200
// picture (the display's 618 x 315 area becomes the top 150 rows) and reduced
// to 16 colours. Checks the layout: every marker inside the shown area, next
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
    static QImage preview(const PaintedScene &scene);

    // The emoji drawn from Noto Color Emoji and cut to its visible pixels.
    QImage emoji(const QString &sequence, int line);

private:
    QHash<QString, QImage> emojiCache_;
    bool strict_ = true;
};

// Colour of the marker badges; kept exact in every picture's palette.
inline constexpr QRgb kBadgeColour = 0xFF1C2A78;
