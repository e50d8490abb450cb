#include "demogen/cover_art.h"

#include "demogen/scene_painter.h"

#include <QFont>
#include <QPainter>

QImage SymbolPicture(ScenePainter &painter, const QString &emoji)
{
    constexpr int size = 32, inner = 28;
    const QImage art = painter.emoji(emoji, 0);
    const qreal scale = std::min(qreal(inner) / art.width(), qreal(inner) / art.height());
    const QSizeF drawn(art.width() * scale, art.height() * scale);

    QImage layer(size, size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF((size - drawn.width()) / 2, (size - drawn.height()) / 2), drawn), art);
    }
    // Nearly transparent pixels become the background exactly, so no faint
    // halo stays around the picture; no pixel of the picture itself may take
    // the background colour, or it would be see-through.
    QImage symbol(size, size, QImage::Format_RGB32);
    const QColor background = QColor::fromRgb(kSymbolBackground);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QColor c = QColor::fromRgba(layer.pixel(x, y));
            if (c.alpha() < 80) {
                symbol.setPixel(x, y, kSymbolBackground);
                continue;
            }
            const qreal a = c.alphaF();
            QRgb blended = qRgb(int(c.red() * a + background.red() * (1 - a) + 0.5),
                                int(c.green() * a + background.green() * (1 - a) + 0.5),
                                int(c.blue() * a + background.blue() * (1 - a) + 0.5));
            if ((blended & 0xFFFFFF) == (kSymbolBackground & 0xFFFFFF))
                blended = qRgb(qRed(blended) - 1, qGreen(blended), qBlue(blended));
            symbol.setPixel(x, y, blended);
        }
    }
    return symbol;
}

QImage CoverPicture(ScenePainter &painter, const QString &edition, const QStringList &emoji, QRgb colour)
{
    QImage cover(324, 204, QImage::Format_RGB32);
    cover.fill(QColor::fromRgb(colour));
    QPainter p(&cover);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawEllipse(QRectF(-60, 110, 444, 200));

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(42);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QRect(2, 14, 324, 56), Qt::AlignCenter, QStringLiteral("Vocarama"));
    p.setPen(Qt::white);
    p.drawText(QRect(0, 12, 324, 56), Qt::AlignCenter, QStringLiteral("Vocarama"));

    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(20);
    p.setFont(sub);
    p.drawText(QRect(0, 68, 324, 30), Qt::AlignCenter, edition);

    const qreal cell = 324.0 / std::max<qsizetype>(1, emoji.size());
    for (int i = 0; i < emoji.size(); ++i) {
        const QImage art = painter.emoji(emoji[i], 0);
        const qreal scale = std::min(48.0 / art.width(), 48.0 / art.height());
        const QSizeF drawn(art.width() * scale, art.height() * scale);
        p.drawImage(QRectF(QPointF(cell * i + (cell - drawn.width()) / 2, 130 + (48 - drawn.height()) / 2), drawn), art);
    }
    return cover;
}
