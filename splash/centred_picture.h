#pragma once

#include <QImage>
#include <QWidget>

// A picture control that shows its picture at the picture's own size, centred
// in the control and cut off at its edges: never stretched.
class CentredPicture : public QWidget {
    Q_OBJECT
public:
    explicit CentredPicture(QWidget *parent = nullptr);

    const QImage &picture() const { return picture_; }
    void setPicture(const QImage &picture);
    // Where the picture's top-left corner lies in the control.
    QPoint pictureOrigin() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage picture_;
};
