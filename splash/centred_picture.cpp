/*
 * Paints a picture unscaled and centred, reading a deferred source on first use. picture() runs
 * the source once and drops it, so paintEvent and pictureOrigin share the cached image; setPicture
 * and setPictureSource each discard the other.
 */
#include "splash/centred_picture.h"

#include <QPainter>

CentredPicture::CentredPicture(QWidget *parent) : QWidget(parent) {}

const QImage &CentredPicture::picture() const
{
    if (source_) {
        picture_ = source_();
        source_ = nullptr;
    }
    return picture_;
}

void CentredPicture::setPicture(const QImage &picture)
{
    source_ = nullptr;
    picture_ = picture;
    update();
}

void CentredPicture::setPictureSource(std::function<QImage()> read)
{
    source_ = std::move(read);
    picture_ = QImage();
    update();
}

QPoint CentredPicture::pictureOrigin() const
{
    const QImage &shown = picture();
    // A picture larger than the control gives a negative origin, so it is cut off evenly on both
    // sides.
    return {(width() - shown.width()) / 2, (height() - shown.height()) / 2};
}

void CentredPicture::paintEvent(QPaintEvent *)
{
    const QImage &shown = picture();
    if (shown.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(pictureOrigin(), shown);
}
