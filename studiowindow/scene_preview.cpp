/*
 * Draws the rendered scene picture with live marker labels and turns mouse and key input on it
 * into signals, without editing the project itself. setScene gives the crop and photo points, from
 * which positions() and layOut() derive label places through CropMapping; setPicture gives the
 * picture and the positions it was rendered for, so paintEvent can draw badges where they differ.
 * A drag changes points_ locally while it lasts; other changes appear only with the next setScene.
 */
#include "studiowindow/scene_preview.h"

#include "authoring/picture_composer.h"
#include "scene/highlight_frame.h"
#include "scene/marker_label.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

ScenePreview::ScenePreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("scenePreview"));
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Scene preview"));
    // Lets the mouse through to this widget's own hit test; hidden until a marker is selected.
    Bevel1 = new HighlightFrame(this);
    Bevel1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Bevel1->hide();
    describe();
}

void ScenePreview::setScene(const QRectF &crop, const QVector<QPointF> &points, bool hasPhoto)
{
    crop_ = crop;
    points_ = points;
    hasPhoto_ = hasPhoto;
    // Keeps the selection inside the new marker count: with two markers left, a selected index 3
    // becomes 1, and with none it becomes -1.
    if (selected_ >= points_.size())
        selected_ = int(points_.size()) - 1;
    layOut();
    describe();
    update();
}

void ScenePreview::setPicture(const QImage &shown, const QVector<QPoint> &positions, bool exact)
{
    picture_ = shown;
    pictured_ = positions;
    // Only records which kind arrived; painting treats both alike.
    exact_ = exact;
    update();
}

QVector<QPoint> ScenePreview::positions() const
{
    QVector<QPoint> result;
    // With an empty crop there is no mapping, so there are no positions and layOut removes every
    // label.
    if (crop_.isEmpty())
        return result;
    const CropMapping m = mapping();
    // Each position depends on the marker's number, k + 1, as well as on its point.
    for (int k = 0; k < points_.size(); ++k)
        result << MarkerPosition(m.toDisplay(points_[k]), k + 1);
    return result;
}

void ScenePreview::setSelected(int marker)
{
    // An index out of range or the one already selected is ignored, so selectionChanged fires only
    // on a real change and a listener that calls back here stops.
    if (marker < -1 || marker >= points_.size() || marker == selected_)
        return;
    selected_ = marker;
    layOut();
    describe();
    emit selectionChanged(selected_);
}

void ScenePreview::layOut()
{
    const QVector<QPoint> places = positions();
    // Labels are reused by index and trimmed or added at the end, so label k always shows number k
    // + 1.
    while (labels_.size() > places.size())
        delete labels_.takeLast();
    while (labels_.size() < places.size()) {
        // The program's own marker, shown where the program will put it.
        auto *label = new MarkerLabel(int(labels_.size()) + 1, this);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setFocusPolicy(Qt::NoFocus);
        label->show();
        labels_ << label;
    }
    for (int k = 0; k < places.size(); ++k)
        labels_[k]->move(MarkerLabelPosition(places[k].x(), places[k].y()));
    if (selected_ >= 0 && selected_ < labels_.size()) {
        const MarkerLabel *label = labels_[selected_];
        // Two-digit numbers get the wider frame: index 9 is marker 10, so 32 wide instead of 24.
        Bevel1->setGeometry(label->x() - 4, label->y() - 6, selected_ + 1 < 10 ? 24 : 32, 28);
        Bevel1->show();
        // Raised so no label covers the frame.
        Bevel1->raise();
    } else {
        Bevel1->hide();
    }
}

void ScenePreview::describe()
{
    if (!hasPhoto_) {
        setAccessibleDescription(tr("No photo yet"));
        return;
    }
    // Read by screen readers; setScene and setSelected keep it in step with the count and
    // selection.
    QString text = points_.size() == 1 ? tr("1 marker") : tr("%1 markers").arg(points_.size());
    if (selected_ >= 0)
        text += tr("; marker %1 selected").arg(selected_ + 1);
    setAccessibleDescription(text);
}

void ScenePreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QRect surface(kImageLeft, kImageTop, kImageWidth, kImageHeight);
    // Until a picture arrives for the photo, a grey surface with a hint takes its place.
    if (!hasPhoto_ || picture_.isNull()) {
        p.fillRect(surface, QColor(40, 40, 40));
        p.setPen(Qt::white);
        p.drawText(surface, Qt::AlignCenter | Qt::TextWordWrap,
                   hasPhoto_ ? tr("Reading the photo…") : tr("Import a photo: drop it here, paste it, or choose Scene ▸ Import Photo"));
        return;
    }
    // Drawn at its own size, with its top-left corner at the surface's.
    p.drawImage(surface.topLeft(), picture_);
    // A marker moved since the picture was made shows its badge where it is
    // now, until the picture catches up.
    const QVector<QPoint> places = positions();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kBadgeColour));
    // Only markers whose place differs from, or is missing in, the positions the picture was made
    // with get a badge drawn; the half-pixel inset keeps the antialiased edge inside the badge
    // rectangle.
    for (int k = 0; k < places.size(); ++k)
        if (k >= pictured_.size() || pictured_[k] != places[k])
            p.drawRoundedRect(QRectF(MarkerBadge(places[k], k + 1)).translated(kImageLeft, kImageTop).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
}

int ScenePreview::markerAt(QPoint widgetPoint) const
{
    const QVector<QPoint> places = positions();
    // Searched from the highest number down, so where badges overlap the higher-numbered one is
    // hit.
    for (int k = int(places.size()) - 1; k >= 0; --k)
        if (MarkerBadge(places[k], k + 1).translated(kImageLeft, kImageTop).contains(widgetPoint))
            return k;
    return -1;
}

QPointF ScenePreview::photoPointAt(QPointF widgetPoint) const
{
    // Widget coordinates are shifted to the surface's origin before mapping back to photo pixels.
    return mapping().toPhoto(widgetPoint - QPointF(kImageLeft, kImageTop));
}

void ScenePreview::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    // Focus is taken for any button so keys then act on the markers; only a left press on a photo
    // with a crop starts a click or drag.
    if (event->button() != Qt::LeftButton || !hasPhoto_ || crop_.isEmpty())
        return;
    const QPoint at = event->position().toPoint();
    dragged_ = markerAt(at);
    moving_ = false;
    pressedAt_ = at;
    if (dragged_ >= 0) {
        const QRectF badge = QRectF(MarkerBadge(positions()[dragged_], dragged_ + 1)).translated(kImageLeft, kImageTop);
        // The press's offset from the badge centre, so the badge does not jump under the cursor
        // when the drag starts.
        grab_ = event->position() - badge.center();
        setSelected(dragged_);
    }
}

void ScenePreview::mouseMoveEvent(QMouseEvent *event)
{
    if (dragged_ < 0)
        return;
    // Moves shorter than the platform's drag distance count as a click, so a press on a marker
    // only selects it.
    if (!moving_ && (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    moving_ = true;
    QPointF centre = event->position() - grab_;
    // The badge centre stays on the surface: a drag past the right edge pins it at kImageLeft +
    // kImageWidth.
    centre.setX(std::clamp(centre.x(), qreal(kImageLeft), qreal(kImageLeft + kImageWidth)));
    centre.setY(std::clamp(centre.y(), qreal(kImageTop), qreal(kImageTop + kImageHeight)));
    // Only the local copy moves during the drag; markerMoved reports the point on release.
    points_[dragged_] = photoPointAt(centre);
    layOut();
    update();
    emit markerDragging(dragged_, points_[dragged_]);
}

void ScenePreview::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int marker = dragged_;
    dragged_ = -1;
    if (marker >= 0) {
        // A pressed marker that never passed the drag distance is only selected; nothing is
        // emitted on release.
        if (moving_)
            emit markerMoved(marker, points_[marker], false);
        return;
    }
    const QPoint at = event->position().toPoint();
    // A press and release on the picture within the drag distance and off any marker places a
    // marker at the release point.
    if (hasPhoto_ && !crop_.isEmpty() && QRect(kImageLeft, kImageTop, kImageWidth, kImageHeight).contains(at) &&
        (at - pressedAt_).manhattanLength() < QApplication::startDragDistance())
        emit markerPlaced(photoPointAt(at));
}

void ScenePreview::keyPressEvent(QKeyEvent *event)
{
    // Shift repeats the nudge ten times rather than scaling one step, so each step is one
    // NudgedPoint.
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (selected_ >= 0)
            emit markerRemoved(selected_);
        return;
    case Qt::Key_Insert:
        if (hasPhoto_ && !crop_.isEmpty())
            emit markerPlaced(crop_.center());
        return;
    // Page Up wraps to the last marker from the first or from no selection; Page Down wraps from
    // the last to the first and starts at 0 from none.
    case Qt::Key_PageUp:
        if (!points_.isEmpty())
            setSelected(selected_ <= 0 ? int(points_.size()) - 1 : selected_ - 1);
        return;
    case Qt::Key_PageDown:
        if (!points_.isEmpty())
            setSelected(selected_ + 1 >= points_.size() ? 0 : selected_ + 1);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Arrow keys with no selected marker or no crop go to the base class, and so on to the
    // parents.
    if (selected_ < 0 || crop_.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    QPointF point = points_[selected_];
    for (int i = 0; i < step; ++i)
        point = NudgedPoint(mapping(), point, selected_ + 1, dx, dy);
    // Nothing is emitted when the nudges leave the point where it was; points_ changes only when
    // setScene brings the new value back.
    if (point != points_[selected_])
        emit markerMoved(selected_, point, true);
}
