#include "scene/marker_label.h"

#include "platform/font_sizes.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

namespace {

// Figures as wide as the widest two-digit number must fit the 24-pixel label.
constexpr int kWidestNumberWidth = 26;

QFont makeMarkerFont()
{
    // The bold system face at a 24-pixel cell, narrowed until two-digit
    // numbers fit the label (the system face has narrow figures).
    return narrowedToWidth(fontByCellHeight(QStringLiteral("System"), 24, true), QStringLiteral(" 48"),
                           kWidestNumberWidth, 10);
}

// White figures with a thin dark edge, so that they stand out on light
// parts of the picture as well. Drawn once for each look (text, font,
// colour, size) and kept for every marker of every scene that looks the same.
QPixmap markerPicture(const QString &text, const QFont &font, QColor colour, QSize size, qreal ratio)
{
    const QString key = QStringLiteral("vocarama-marker|%1|%2|%3|%4x%5|%6")
                            .arg(text, font.key())
                            .arg(colour.rgba())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    picture = QPixmap(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QFontMetrics metrics(font);
    const int baseline = (size.height() - metrics.height()) / 2 + metrics.ascent();
    path.addText(0, baseline, font, text);
    painter.setPen(QPen(QColor(0, 0, 0, 160), 2.0));
    painter.drawPath(path);
    painter.fillPath(path, colour);
    painter.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

} // namespace

const QFont &MarkerLabel::markerFont()
{
    static const QFont font = makeMarkerFont(); // the same for every marker of every scene
    return font;
}

MarkerLabel::MarkerLabel(int region, QWidget *parent) : QLabel(parent), tag_(region)
{
    setObjectName(QStringLiteral("Labels%1").arg(region));
    setText(QStringLiteral(" %1").arg(region));
    setAutoFillBackground(false);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setFont(markerFont());
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    resize(24, 24);
}

void MarkerLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0,
                       markerPicture(text(), font(), palette().color(QPalette::WindowText), size(), devicePixelRatioF()));
}

void MarkerLabel::mousePressEvent(QMouseEvent *event)
{
    emit pressed(tag_);
    event->accept();
}

void MarkerLabel::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(tag_);
    event->accept();
}

void MarkerLabel::mouseReleaseEvent(QMouseEvent *event)
{
    emit released(tag_);
    event->accept();
}
