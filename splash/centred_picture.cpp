#include "splash/centred_picture.h"

#include <QPainter>

CentredPicture::CentredPicture(QWidget *parent) : QWidget(parent) {}

void CentredPicture::setPicture(const QImage &picture)
{
    picture_ = picture;
    update();
}

QPoint CentredPicture::pictureOrigin() const
{
    return {(width() - picture_.width()) / 2, (height() - picture_.height()) / 2};
}

void CentredPicture::paintEvent(QPaintEvent *)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(pictureOrigin(), picture_);
}
