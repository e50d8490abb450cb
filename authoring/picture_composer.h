#pragma once

#include "authoring/bmp_file.h"
#include "authoring/scene_geometry.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QVector>

#include <functional>

// Colour of the marker badges; kept exact in every picture's palette so
// that the white marker numbers read on any photo.
inline constexpr QRgb kBadgeColour = 0xFF1C2A78;
// Background of the topic symbols: the program takes the colour of a
// symbol's bottom-left pixel as transparent.
inline constexpr QRgb kSymbolBackground = 0xFFE0E0E0;

// The canvas a scene is composed on: twice the display size, the picture
// surface (618 x 315) and the hidden rows below it (105).
inline constexpr int kCanvasScale = 2;
inline constexpr int kCanvasWidth = kImageWidth * kCanvasScale;
inline constexpr int kCanvasHeight = 420 * kCanvasScale;

// Reduces a picture to at most 16 colours, keeping `fixed` exact.
using Quantizer = std::function<IndexedPicture(const QImage &picture, const QVector<QRgb> &fixed)>;

// The canvas of a scene: `source`'s part `pictureSource` (photo pixels)
// scaled over the canvas. Parts outside the photo stay black. A source that
// is already the canvas, whole, is taken as it is.
QImage SceneCanvas(const QImage &source, const QRectF &pictureSource);

// The scene picture the program reads: badges under the markers at
// `positions` (picture units) drawn on `canvas`, scaled to 640 x 200 and
// reduced to 16 colours by `quantize` with the badge colour kept exact.
IndexedPicture ComposeScenePicture(QImage canvas, const QVector<QPoint> &positions, const Quantizer &quantize);

// The picture as the program shows it: the top 150 rows stretched over the
// 618 x 315 surface (smoothly, as the scene window draws a picture).
QImage ShownPicture(const IndexedPicture &picture);

// A topic symbol from any picture: fitted into 28 x 28 on the symbol
// background of a 32 x 32 square; nearly transparent pixels become the
// background exactly, and no pixel of the picture itself takes its colour.
QImage SymbolFromPicture(const QImage &art);

// A cover for a project without a cover picture: the program's name and
// the edition's title on a plain ground, 324 x 204.
QImage TitleCover(const QString &title);
// The cover picture (324 x 204): `picture` scaled to fill it, centred.
QImage CoverFromPicture(const QImage &picture);
// A picture as JPEG of quality 90; throws std::runtime_error when it cannot.
QByteArray EncodeJpeg(const QImage &picture);
