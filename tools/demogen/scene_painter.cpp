/*
 * Paints each topic's scene items onto a double-resolution canvas, records every word item with
 * its drawn extent, places a numbered marker beside each word and checks the layout rules, and
 * renders a window-like preview of a finished indexed picture. Emoji are rasterised through the
 * Noto Color Emoji font, cropped to their visible pixels and cached per sequence inside the
 * painter, so one painter is best reused across topics. Marker places are converted to the stored
 * marker coordinates and back through MarkerLabelPosition, so the checked label rectangle is the
 * one that rounding actually produces. Layout problems are gathered for the whole topic, then
 * thrown together when strict or printed to stderr otherwise.
 */
#include "demogen/scene_painter.h"


#include <QFont>
#include <QGlyphRun>
#include <QTextLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kScale = 2;            // canvas pixels per display unit
constexpr int kDisplayHeight = 420;  // shown area (315) and the hidden rows below it (105)
// Emoji are rasterised at this pixel size and later scaled into their item's rectangle.
constexpr int kEmojiPixels = 109;    // the colour strike of Noto Color Emoji

QString problem(const Topic &topic, int line, const QString &what)
{
    return QStringLiteral("demo_content.txt, line %1 (topic %2, %3): %4").arg(line).arg(topic.number).arg(topic.key).arg(what);
}

// Regions 1 to 9 get labels 24 units wide; region 10 and above get 32.
int labelWidth(int region)
{
    return region < 10 ? 24 : 32;
}

// Gap between two rectangles (0 when they touch or overlap).
qreal gap(const QRectF &a, const QRectF &b)
{
    // Each axis takes the separation on whichever side is apart, or 0 when the ranges overlap;
    // e.g. a label ending at x=100 and an object starting at x=103 that overlap vertically give
    // dx=3, dy=0 and a gap of 3.
    const qreal dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const qreal dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

// Cuts the fraction of the width and height from each side; 0.22 keeps the middle 56 percent in
// each direction.
QRectF shrunk(const QRectF &r, qreal fraction)
{
    return r.adjusted(r.width() * fraction, r.height() * fraction, -r.width() * fraction, -r.height() * fraction);
}

} // namespace

ScenePainter::ScenePainter() = default;

// Only successful renders are cached, so a failing sequence throws again on every use.
QImage ScenePainter::emoji(const QString &sequence, int line)
{
    auto it = emojiCache_.constFind(sequence);
    if (it != emojiCache_.cend())
        return it.value();

    QFont font;
    font.setFamilies({QStringLiteral("Noto Color Emoji")});
    font.setPixelSize(kEmojiPixels);
    const QRawFont raw = QRawFont::fromFont(font);
    // QRawFont::fromFont falls back to another family when the requested one is missing, so the
    // family name reveals an absent emoji font.
    if (raw.familyName() != QLatin1String("Noto Color Emoji"))
        throw ContentError("the font Noto Color Emoji is not installed (Debian package fonts-noto-color-emoji)");
    for (const char32_t c : sequence.toUcs4()) {
        // Joiners, variation selector 16, the keycap mark and ASCII characters are skipped here;
        // whether they join into one picture is checked by the layout further down.
        if (c == 0x200D || c == 0xFE0F || c == 0x20E3 || c < 0x80)
            continue;
        if (!raw.supportsCharacter(c))
            throw ContentError(QStringLiteral("demo_content.txt, line %1: Noto Color Emoji has no U+%2")
                                   .arg(line).arg(uint(c), 4, 16, QLatin1Char('0')).toStdString());
    }

    // A canvas of four by two emoji sizes leaves room around the drawn sequence, which is then
    // cropped to its visible pixels.
    QImage canvas(4 * kEmojiPixels, 2 * kEmojiPixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.setFont(font);
        p.drawText(canvas.rect(), Qt::AlignCenter, sequence);
    }
    int left = canvas.width(), right = -1, top = canvas.height(), bottom = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            // Only pixels with alpha above 24 count, so faint antialiasing fringes stay outside
            // the crop box.
            if (qAlpha(row[x]) > 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // right stays -1 only when no pixel passed the threshold.
    if (right < 0)
        throw ContentError(QStringLiteral("demo_content.txt, line %1: the emoji %2 draws nothing")
                               .arg(line).arg(sequence).toStdString());
    const QImage cut = canvas.copy(left, top, right - left + 1, bottom - top + 1);
    // The whole sequence must become one picture of the emoji font: a
    // sequence that the font cannot join (a keycap, a family) comes out as
    // several pictures, or as a digit of another font beside a frame.
    {
        QTextLayout layout(sequence, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int pictures = 0, visibleOthers = 0;
        // Glyphs of the colour font count as pictures; glyphs of any other font count only when
        // their outline is non-empty, so invisible fallback glyphs such as joiners are tolerated.
        for (const QGlyphRun &run : layout.glyphRuns()) {
            const bool colour = run.rawFont().familyName() == QLatin1String("Noto Color Emoji");
            for (quint32 glyph : run.glyphIndexes()) {
                if (colour)
                    ++pictures;
                else if (!run.rawFont().pathForGlyph(glyph).isEmpty())
                    ++visibleOthers;
            }
        }
        if (pictures != 1 || visibleOthers != 0)
            throw ContentError(QStringLiteral("demo_content.txt, line %1: the emoji %2 is not one picture of "
                                              "Noto Color Emoji")
                                   .arg(line).arg(sequence).toStdString());
    }
    emojiCache_.insert(sequence, cut);
    return cut;
}

PaintedScene ScenePainter::paint(const Topic &topic)
{
    // Twice the display size in each direction, hidden rows included; scaling the painter lets
    // every item use display units.
    QImage canvas(kImageWidth * kScale, kDisplayHeight * kScale, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    PaintedScene scene;

    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(kScale, kScale);
    p.setPen(Qt::NoPen);
    // Items are drawn in content order, so later ones cover earlier ones; extent is what the
    // marker rules treat as the word's object.
    for (const SceneItem &item : topic.items) {
        QRectF extent = item.rect;
        switch (item.shape) {
        case SceneItem::Shape::Rect:
            p.fillRect(item.rect, item.colour);
            break;
        case SceneItem::Shape::RoundRect:
            p.setBrush(item.colour);
            p.drawRoundedRect(item.rect, 6, 6);
            break;
        case SceneItem::Shape::Ellipse:
            p.setBrush(item.colour);
            p.drawEllipse(item.rect);
            break;
        case SceneItem::Shape::Line:
            // The pen is reset afterwards because the filled shapes rely on NoPen to draw no
            // outline.
            p.setPen(QPen(item.colour, item.width, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(item.points[0], item.points[1]);
            p.setPen(Qt::NoPen);
            break;
        case SceneItem::Shape::Polygon:
            p.setBrush(item.colour);
            p.drawPolygon(item.points.constData(), int(item.points.size()));
            break;
        case SceneItem::Shape::Emoji: {
            QImage art = emoji(item.emoji, item.line);
            if (item.flip)
                art = art.mirrored(true, false);
            // Emoji keep their aspect ratio and are centred; e.g. art 100x80 in a 60x40 rect gives
            // scale min(0.6, 0.5) = 0.5, drawn 50x40 with 5 units free on each side, and extent
            // becomes that smaller rectangle.
            const qreal scale = std::min(item.rect.width() / art.width(), item.rect.height() / art.height());
            const QSizeF size(art.width() * scale, art.height() * scale);
            extent = QRectF(item.rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
            p.drawImage(extent, art);
            break;
        }
        // A Box draws nothing; as a word its extent is the whole rect, and the overlap rules below
        // treat it as an area.
        case SceneItem::Shape::Box:
            break;
        case SceneItem::Shape::Tile: {
            // A square tile with a white number, drawn like a key cap.
            p.setBrush(item.colour.darker(140));
            // The darker square is the cap's side; the face is inset a twelfth of the width on
            // three sides and an eighth at the bottom, leaving a thicker lower edge.
            p.drawRoundedRect(item.rect, item.rect.width() / 6, item.rect.width() / 6);
            p.setBrush(item.colour);
            const QRectF face = item.rect.adjusted(item.rect.width() / 12, item.rect.width() / 12,
                                                   -item.rect.width() / 12, -item.rect.width() / 8);
            p.drawRoundedRect(face, face.width() / 7, face.width() / 7);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setBold(true);
            font.setPixelSize(int(face.height() * 0.62));
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(face, Qt::AlignCenter, item.emoji);
            p.setPen(Qt::NoPen);
            break;
        }
        }
        // Word items are numbered by their order here: the first one becomes marker 1.
        if (item.isWord) {
            PaintedWord word;
            word.item = &item;
            word.object = extent;
            scene.words << word;
        }
    }

    // Markers: the label's top left corner just above and left of the object,
    // moved by the item's shift, kept inside the shown area.
    for (int i = 0; i < scene.words.size(); ++i) {
        PaintedWord &w = scene.words[i];
        const int region = i + 1;
        const int width = labelWidth(region);
        QPointF want = w.object.topLeft() - QPointF(10, 10) + w.item->markerShift;
        want.setX(std::clamp(want.x(), 0.0, qreal(kImageWidth - width)));
        want.setY(std::clamp(want.y(), 0.0, qreal(kImageHeight - kLabelHeight)));
        // x is scaled to 640 across the window; y becomes a count of 200 that decreases downward,
        // where 90 percent of the window height spans 200 units.
        w.x = int(std::lround((want.x() + kImageLeft) * 640.0 / kWindowWidth));
        w.y = int(std::lround(200.0 - (want.y() + kImageTop) / (0.9 * kWindowHeight / 200.0)));
        // The label is rebuilt from the rounded marker position, so the checks below test the
        // place the label will actually take.
        const QPoint label = MarkerLabelPosition(w.x, w.y);
        w.label = QRect(label.x() - kImageLeft, label.y() - kImageTop, width, kLabelHeight);
    }

    // The layout rules.
    QStringList problems;
    auto fail = [&](const Topic &topic, int line, const QString &what) { problems << problem(topic, line, what); };
    const QRectF shown(0, 0, kImageWidth, kImageHeight);
    for (int i = 0; i < scene.words.size(); ++i) {
        const PaintedWord &w = scene.words[i];
        const int line = w.item->line;
        if (!shown.contains(QRectF(w.label)))
            fail(topic, line, QStringLiteral("marker %1 lies outside the shown picture").arg(i + 1));
        // Objects may reach up to 6 units past the shown edge.
        if (!shown.adjusted(-6, -6, 6, 6).contains(w.object))
            fail(topic, line, QStringLiteral("the object of \"%1\" reaches outside the shown picture").arg(w.item->word.en));
        if (gap(QRectF(w.label), w.object) > 14)
            fail(topic, line, QStringLiteral("marker %1 is too far from its object \"%2\"").arg(i + 1).arg(w.item->word.en));
        for (int j = 0; j < scene.words.size(); ++j) {
            if (j == i)
                continue;
            const PaintedWord &o = scene.words[j];
            // j > i reports each pair once; labels must keep 2 units apart.
            if (j > i && QRectF(w.label).adjusted(-2, -2, 2, 2).intersects(QRectF(o.label)))
                fail(topic, line, QStringLiteral("marker %1 overlaps marker %2").arg(i + 1).arg(j + 1));
            // Drawn areas (a blackboard, a season's panel) hold other objects
            // and their markers; only pictures of single things are kept clear.
            const bool area = w.item->shape == SceneItem::Shape::Box || o.item->shape == SceneItem::Shape::Box;
            // Checked for both orders of each pair, since one label may cover the other's middle
            // without the reverse.
            if (!area && QRectF(w.label).intersects(shrunk(o.object, 0.22)))
                fail(topic, line, QStringLiteral("marker %1 (\"%2\") covers the middle of \"%3\"")
                                      .arg(i + 1).arg(w.item->word.en, o.item->word.en));
            if (j > i && !area) {
                const QRectF both = w.object.intersected(o.object);
                const qreal smaller = std::min(w.object.width() * w.object.height(), o.object.width() * o.object.height());
                // E.g. objects of 400 and 1000 square units sharing 150 fail, since 150 exceeds
                // 0.3 × 400 = 120.
                if (!both.isEmpty() && both.width() * both.height() > 0.3 * smaller)
                    fail(topic, line, QStringLiteral("\"%1\" and \"%2\" overlap too much")
                                          .arg(w.item->word.en, o.item->word.en));
            }
        }
    }

    // Every problem of the topic is reported at once; when not strict they are printed and the
    // scene is still returned.
    if (!problems.isEmpty()) {
        if (strict_)
            throw ContentError(problems.join(QLatin1Char('\n')).toStdString());
        for (const QString &p : problems)
            std::fprintf(stderr, "%s\n", p.toLocal8Bit().constData());
    }

    // Painting is ended before the canvas is handed to the scene.
    p.end();
    scene.canvas = canvas;
    return scene;
}

QImage ScenePainter::preview(const PaintedScene &scene, const IndexedPicture &indexed)
{
    QImage picture(indexed.width, indexed.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, indexed.palette[indexed.at(x, y)]);
    QImage window(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    window.fill(QColor(0xd4, 0xd0, 0xc8));
    QPainter p(&window);
    // Only the 640-by-150 area at the picture's top left is scaled into the window's image area;
    // rows below it are not shown.
    p.drawImage(QRect(kImageLeft, kImageTop, kImageWidth, kImageHeight), picture, QRect(0, 0, 640, 150));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // Each number is drawn in white with a leading space, clipped to a 24-pixel square at its
    // label's top left corner.
    for (int i = 0; i < scene.words.size(); ++i) {
        const QRect label = scene.words[i].label.translated(kImageLeft, kImageTop);
        p.save();
        p.setClipRect(QRect(label.topLeft(), QSize(24, 24)));
        p.drawText(QRect(label.topLeft(), QSize(60, 24)), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(" %1").arg(i + 1));
        p.restore();
    }
    return window;
}
