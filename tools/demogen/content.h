#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <stdexcept>

// The demo's words and scenes, read from the UTF-8 table demo_content.txt.
//
// Scene geometry is given in display units: the 618 x 315 area in which the
// program shows the top 150 rows of a picture. The hidden bottom 50 rows of
// the picture continue below it (display y 315 .. 420).

struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One word in the five languages of the demo.
struct Translations {
    QString en, es, fr, de, ru;
    // The word in the language with the given code ("en", "es", "fr", "de", "ru").
    const QString &in(const QString &language) const;
};

// One thing drawn in a scene: a shape of the background, an emoji, or both a
// drawn object and the word that names it.
struct SceneItem {
    enum class Shape { Rect, RoundRect, Ellipse, Line, Polygon, Emoji, Box, Tile };
    Shape shape = Shape::Rect;
    QColor colour;
    QRectF rect;              // Rect, RoundRect, Ellipse; Emoji: the box the emoji fits in; Box: the object
    QVector<QPointF> points;  // Line (2 points), Polygon
    qreal width = 1;          // Line
    QString emoji;            // Emoji: the emoji; Tile: the text on the tile
    bool flip = false;        // mirror the emoji
    int line = 0;             // line of demo_content.txt, for messages

    bool isWord = false;
    Translations word;
    QPointF markerShift;      // moves the marker from its usual place
};

struct Topic {
    int number = 0;           // 1..20 for the topic buttons; the extra scene has its group number
    QString key;              // group key of dict.txt
    QString unitDir;          // "Unit01".. or the extra scene's directory
    QString topicNo;          // "01".."20"
    QString captionEn, captionEs, captionFr;
    bool extra = false;       // opened from a menu, not from a topic button
    QString symbol;           // emoji of the topic button's symbol picture
    QVector<SceneItem> items;

    QVector<const SceneItem *> words() const;
};

struct Content {
    QVector<Topic> topics;    // topic buttons 1..20 in order, then the extra scene(s)

    // Parses the table; throws ContentError naming the line and what was expected.
    static Content parse(const QString &text);
    static Content load(const QString &fileName);
};
