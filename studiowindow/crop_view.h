#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QWidget>

// The whole photo with the crop frame on it: the part the scene shows, always
// of the scene's shape and inside the photo. The frame is dragged to move it
// and by a corner to resize it; with the keyboard the arrows move it (Shift:
// ten times as far) and + and - resize it about its centre.
class CropView : public QWidget {
    Q_OBJECT
public:
    explicit CropView(QWidget *parent = nullptr);

    // The photo's small copy and its size as shown; a null image: no photo.
    void setPhoto(const QImage &view, QSize photoSize);
    void setCrop(const QRectF &crop);
    QRectF crop() const { return crop_; }
    QSize photoSize() const { return photoSize_; }

    // `wanted` made a crop of the scene's shape inside a photo of `photo`
    // pixels: as wide as asked where it fits (at least a few pixels), moved
    // inside when it reaches out.
    static QRectF fitCrop(const QRectF &wanted, QSizeF photo);
    // Where the photo is drawn in the widget.
    QRectF photoRect() const;

signals:
    // While the frame is dragged: where it is now.
    void cropChanging(const QRectF &crop);
    // The frame was dropped, or moved or resized by a key (`nudge`).
    void cropEdited(const QRectF &crop, bool nudge);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    enum class Drag { None, Move, TopLeft, TopRight, BottomLeft, BottomRight };
    double scale() const; // widget pixels per photo pixel
    QRectF frameRect() const;
    Drag dragAt(QPointF widgetPoint) const;
    void describe();

    QImage view_;
    QSize photoSize_;
    QRectF crop_;
    Drag drag_ = Drag::None;
    QPointF pressed_;
    QRectF cropAtPress_;
};
