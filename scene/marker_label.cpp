#include "scene/marker_label.h"

#include "platform/font_sizes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

namespace {

// The label's size and the colour of its figures, which the pictures drawn
// ahead share with the labels.
const QSize kMarkerSize(24, 24);
const QColor kFigureColour(Qt::white);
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

void MarkerLabel::preparePictures(int last, qreal ratio)
{
    for (int region = 1; region <= last; ++region)
        markerPicture(QStringLiteral(" %1").arg(region), markerFont(), kFigureColour, kMarkerSize, ratio);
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
    pal.setColor(QPalette::WindowText, kFigureColour);
    setPalette(pal);
    resize(kMarkerSize);
    // Tab reaches the markers; a mouse press does not move the focus.
    setFocusPolicy(Qt::TabFocus);
}

void MarkerLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0,
                       markerPicture(text(), markerFont(), palette().color(QPalette::WindowText), size(), devicePixelRatioF()));
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        // Once the keyboard moves the focus, the focused marker is ringed, white over a dark edge, so that the
        // ring shows on light and dark parts of the picture alike.
        painter.setPen(QPen(QColor(0, 0, 0, 200), 3));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void MarkerLabel::press()
{
    emit pressed(tag_);
    emit released(tag_);
}

void MarkerLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            emit pressed(tag_);
        event->accept();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void MarkerLabel::keyReleaseEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            emit released(tag_);
        event->accept();
        return;
    default:
        QLabel::keyReleaseEvent(event);
    }
}

void MarkerLabel::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    update();
}

void MarkerLabel::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    update();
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
