#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QVector>

// A picture of at most 16 colours: one palette index per pixel, rows from top
// to bottom.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    QVector<QRgb> palette;        // at most 16 colours
    QVector<quint8> indices;      // width * height

    quint8 at(int x, int y) const { return indices[y * width + x]; }
};

// The bytes of a 16-colour BMP file: 14-byte file header, 40-byte information
// header, a 16-entry colour table, and the pixels (4 bits each, rows bottom-up,
// padded to 4 bytes) directly behind the table at offset 118.
QByteArray EncodeBmp16(const IndexedPicture &picture);

// The bytes of a 24-bit BMP file of `image` (rows bottom-up, padded to 4 bytes).
QByteArray EncodeBmp24(const QImage &image);
