#pragma once

#include "authoring/scene_geometry.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QVector>
#include <QWidget>

class HighlightFrame;
class MarkerLabel;

// The scene as the learner will see it: the 16-colour picture stretched over
// the picture surface, with the program's own numbered markers and the frame
// it puts round a pressed one, laid out as in the scene window (the widget
// is the window's top part, its coordinates the window's). A click on the
// picture places the next marker; a marker is dragged to move it; Delete
// removes the selected one; the arrow keys move it by the smallest step the
// learner sees (Shift: ten), Insert places one in the middle, Page Up and
// Page Down select the one before or after.
class ScenePreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = kImageWidth + 2 * kImageLeft;
    static constexpr int kHeight = kImageHeight + 2 * kImageTop;

    explicit ScenePreview(QWidget *parent = nullptr);

    // What the document holds: the crop, the markers' points on the photo,
    // and whether there is a photo at all.
    void setScene(const QRectF &crop, const QVector<QPointF> &points, bool hasPhoto);
    // A picture of the scene and the marker positions it was made with.
    void setPicture(const QImage &shown, const QVector<QPoint> &positions, bool exact);
    // The markers' positions in picture units, as the build places them.
    QVector<QPoint> positions() const;
    // The selected marker (0-based), or -1.
    int selected() const { return selected_; }
    void setSelected(int marker);
    bool pictureIsExact() const { return exact_; }
    const QImage &picture() const { return picture_; }

signals:
    void markerPlaced(QPointF photoPoint);
    // While a marker is dragged: where it is now.
    void markerDragging(int marker, QPointF photoPoint);
    // A marker was dropped or moved by a key (`nudge`).
    void markerMoved(int marker, QPointF photoPoint, bool nudge);
    void markerRemoved(int marker);
    void selectionChanged(int marker);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    CropMapping mapping() const { return CropMapping{crop_}; }
    int markerAt(QPoint widgetPoint) const;
    QPointF photoPointAt(QPointF widgetPoint) const;
    void layOut();
    void describe();

    QRectF crop_;
    QVector<QPointF> points_;
    bool hasPhoto_ = false;
    QImage picture_;
    QVector<QPoint> pictured_; // the positions the picture shows
    bool exact_ = false;
    int selected_ = -1;
    QVector<MarkerLabel *> labels_;
    HighlightFrame *Bevel1 = nullptr; // the frame round the selected marker, as the scene window frames a pressed one
    // A drag: the marker, where the press grabbed its badge, whether it moved.
    int dragged_ = -1;
    QPointF grab_;
    QPoint pressedAt_;
    bool moving_ = false;
};
