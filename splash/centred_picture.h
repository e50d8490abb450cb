#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

// A picture control that shows its picture at the picture's own size, centred
// in the control and cut off at its edges: never stretched.
class CentredPicture : public QWidget {
    Q_OBJECT
public:
    explicit CentredPicture(QWidget *parent = nullptr);

    const QImage &picture() const;
    void setPicture(const QImage &picture);
    // A picture read only when first needed (painted or asked for), unless
    // another is set before.
    void setPictureSource(std::function<QImage()> read);
    // Where the picture's top-left corner lies in the control.
    QPoint pictureOrigin() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    mutable QImage picture_;
    mutable std::function<QImage()> source_;
};
