#pragma once

#include <QImage>
#include <QWidget>

// A picture control: shows an image of its own size that code draws on, as
// the scene picture and the renderers' drawing surfaces do. Reports pointer
// movement over it.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // The drawing surface; call update() (or repaint()) after drawing.
    QImage &canvas() { return canvas_; }
    const QImage &canvas() const { return canvas_; }

signals:
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QImage canvas_;
};
