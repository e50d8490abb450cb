#pragma once

#include "authoring/bmp_file.h"

#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QVector>

// What the studio makes of a photo once, when it is imported or its topic
// first shown, so that a change of crop or marker costs only the scene's own
// few pixels: the photo turned as its orientation tag says, a copy small
// enough to draw the crop frame on, and sixteen colours of the whole photo
// for the quick previews.
struct LoadedPhoto {
    static constexpr int kViewEdge = 1600; // the longer side of the crop frame's copy

    QString path;
    QImage full;            // the whole photo, turned, 32 bits a pixel
    QImage view;            // the same, at most kViewEdge on its longer side
    QVector<QRgb> palette;  // 16 colours of the photo, the badge colour among them
    QString error;          // why it could not be read; the images are null then

    bool isNull() const { return full.isNull(); }
};

// Reads the photo at `path`. Photos of up to 1 GB decoded are read (a phone's
// 200-megapixel photo is 800 MB).
LoadedPhoto LoadPhoto(const QString &path);

// `picture` in the colours of `palette`, its rounding errors spread over the
// neighbouring pixels (Floyd-Steinberg), so that shaded areas keep their
// shades. A few milliseconds for a scene picture.
IndexedPicture RemapToPalette(const QImage &picture, const QVector<QRgb> &palette);
