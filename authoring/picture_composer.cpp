/*
 * Turns photos and other pictures into the fixed-size images an installation needs: scene
 * canvases, indexed scene pictures, their on-screen preview, topic symbols and covers. A scene
 * picture is made in three steps. SceneCanvas maps the chosen photo rectangle onto a black canvas
 * at kCanvasScale times the display size. ComposeScenePicture paints the marker badges, scales the
 * result down and hands it to the supplied quantizer with the badge colour fixed. ShownPicture
 * expands the palette indices back into RGB and stretches the visible rows. The remaining
 * functions are independent one-shot converters.
 */
#include "authoring/picture_composer.h"

#include "core/picture_stretch.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <stdexcept>

// A source that already has the canvas size, with the whole canvas selected, skips painting; the
// conversion still yields RGB32, as the painted path does.
QImage SceneCanvas(const QImage &source, const QRectF &pictureSource)
{
    if (source.size() == QSize(kCanvasWidth, kCanvasHeight) && pictureSource == QRectF(0, 0, kCanvasWidth, kCanvasHeight))
        return source.convertToFormat(QImage::Format_RGB32);
    QImage canvas(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    // Only the part of the selection that lies on the photo is drawn, and the rest keeps the black
    // fill. A selection that misses the photo, or has no area (which would divide by zero below),
    // gives the plain black canvas.
    const QRectF available = pictureSource.intersected(QRectF(source.rect()));
    if (available.isEmpty() || pictureSource.isEmpty())
        return canvas;
    // sx and sy map selection units to canvas pixels. For example, a selection starting at x = 50
    // that is clipped to start at x = 60 on the photo is drawn from canvas x = 10 * sx. Clipped
    // parts therefore leave black margins in place rather than stretching the photo.
    const qreal sx = kCanvasWidth / pictureSource.width(), sy = kCanvasHeight / pictureSource.height();
    const QRectF target((available.x() - pictureSource.x()) * sx, (available.y() - pictureSource.y()) * sy,
                        available.width() * sx, available.height() * sy);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, source, available);
    return canvas;
}

// canvas is taken by value, so the badges go on this function's own image. The painter lives in an
// inner block, so painting has ended before the canvas is scaled.
IndexedPicture ComposeScenePicture(QImage canvas, const QVector<QPoint> &positions, const Quantizer &quantize)
{
    {
        // Badges under the marker numbers.
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // MarkerBadge gives badge rectangles in picture units, numbered from 1; scaling draws them
        // at canvas resolution, and each rectangle is inset by half a unit on every side.
        p.scale(kCanvasScale, kCanvasScale);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgb(kBadgeColour));
        for (int i = 0; i < positions.size(); ++i)
            p.drawRoundedRect(QRectF(MarkerBadge(positions[i], i + 1)).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    }
    // Scaling after the badges are drawn smooths their edges at the final size. Passing the badge
    // colour as fixed keeps the badge interiors exactly kBadgeColour after quantizing.
    const QImage picture = canvas.scaled(kPictureWidth, kPictureHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return quantize(picture, {kBadgeColour});
}

// Each pixel is looked up in the palette, so every index of the picture must lie within it.
QImage ShownPicture(const IndexedPicture &picture)
{
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            image.setPixel(x, y, picture.palette[picture.at(x, y)]);
    QImage shown(kImageWidth, kImageHeight, QImage::Format_RGB32);
    // Only the first kShownRows rows are stretched over the display image; the rows below them are
    // not shown.
    StretchPicture(image, QRect(0, 0, kPictureWidth, kShownRows), shown);
    return shown;
}

QImage SymbolFromPicture(const QImage &art)
{
    constexpr int size = 32, inner = 28;
    // The art is fitted into 28 x 28 with its aspect ratio kept and then centred in the 32 x 32
    // square. Example: 56 x 28 art gives scale 0.5, is drawn at 28 x 14, and is placed at (2, 9).
    const qreal scale = std::min(qreal(inner) / art.width(), qreal(inner) / art.height());
    const QSizeF drawn(art.width() * scale, art.height() * scale);

    QImage layer(size, size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF((size - drawn.width()) / 2, (size - drawn.height()) / 2), drawn), art);
    }
    QImage symbol(size, size, QImage::Format_RGB32);
    const QColor background = QColor::fromRgb(kSymbolBackground);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QColor c = QColor::fromRgba(layer.pixel(x, y));
            // Pixels with alpha below 80 of 255 count as transparent and become the background
            // exactly.
            if (c.alpha() < 80) {
                symbol.setPixel(x, y, kSymbolBackground);
                continue;
            }
            const qreal a = c.alphaF();
            QRgb blended = qRgb(int(c.red() * a + background.red() * (1 - a) + 0.5),
                                int(c.green() * a + background.green() * (1 - a) + 0.5),
                                int(c.blue() * a + background.blue() * (1 - a) + 0.5));
            // A blended pixel that lands exactly on the background colour is lowered by one in
            // red, so 0xE0E0E0 becomes 0xDFE0E0 and stays visible.
            if ((blended & 0xFFFFFF) == (kSymbolBackground & 0xFFFFFF))
                blended = qRgb(qRed(blended) - 1, qGreen(blended), qBlue(blended));
            symbol.setPixel(x, y, blended);
        }
    }
    return symbol;
}

QImage TitleCover(const QString &title)
{
    QImage cover(324, 204, QImage::Format_RGB32);
    cover.fill(QColor(0x1f, 0x5f, 0xa8));
    QPainter p(&cover);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setPixelSize(42);
    name.setBold(true);
    p.setFont(name);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 40, 324, 56), Qt::AlignCenter, QStringLiteral("Vocarama"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(20);
    p.setFont(sub);
    p.drawText(QRect(8, 110, 308, 60), Qt::AlignCenter | Qt::TextWordWrap, title);
    return cover;
}

QImage CoverFromPicture(const QImage &picture)
{
    const QSize size(324, 204);
    if (picture.size() == size)
        return picture.convertToFormat(QImage::Format_RGB32);
    // KeepAspectRatioByExpanding covers all of 324 x 204 and overflows in one dimension; the copy
    // then trims the overflow equally from both sides. Example: 648 x 648 scales to 324 x 324, and
    // rows 60 through 263 are kept.
    const QImage scaled = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2, size.width(), size.height())
        .convertToFormat(QImage::Format_RGB32);
}

QByteArray EncodeJpeg(const QImage &picture)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    // On failure, the writer's own message is carried in the exception text.
    if (!writer.write(picture))
        throw std::runtime_error(("cannot encode the cover picture: " + writer.errorString()).toStdString());
    return jpeg;
}
