/*
 * Draws the symbol and cover pictures from emoji rendered by ScenePainter. The cover is painted in
 * fixed layers on its canvas: the fill colour, a pale ellipse, the shadowed title, the edition
 * line, then a row of emoji.
 */
#include "demogen/cover_art.h"

#include "authoring/picture_composer.h"
#include "demogen/scene_painter.h"

#include <QFont>
#include <QPainter>

QImage SymbolPicture(ScenePainter &painter, const QString &emoji)
{
    return SymbolFromPicture(painter.emoji(emoji, 0));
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
    // The ellipse runs past the left, right and bottom edges, so only its upper arc shows, as a
    // lighter band behind the emoji.
    p.drawEllipse(QRectF(-60, 110, 444, 200));

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(42);
    title.setBold(true);
    p.setFont(title);
    // The title is drawn twice: first in translucent black two pixels lower and to the right as a
    // shadow, then in white.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QRect(2, 14, 324, 56), Qt::AlignCenter, QStringLiteral("Vocarama"));
    p.setPen(Qt::white);
    p.drawText(QRect(0, 12, 324, 56), Qt::AlignCenter, QStringLiteral("Vocarama"));

    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(20);
    p.setFont(sub);
    p.drawText(QRect(0, 68, 324, 30), Qt::AlignCenter, edition);

    // Each emoji gets an equal share of the width, and max(1, ...) keeps an empty list from
    // dividing by zero. With five emoji a cell is 64.8 wide; a 96 x 64 emoji scales by 0.5 to 48 x
    // 32 and lands at x = 64.8i + 8.4, y = 138.
    const qreal cell = 324.0 / std::max<qsizetype>(1, emoji.size());
    for (int i = 0; i < emoji.size(); ++i) {
        const QImage art = painter.emoji(emoji[i], 0);
        const qreal scale = std::min(48.0 / art.width(), 48.0 / art.height());
        const QSizeF drawn(art.width() * scale, art.height() * scale);
        p.drawImage(QRectF(QPointF(cell * i + (cell - drawn.width()) / 2, 130 + (48 - drawn.height()) / 2), drawn), art);
    }
    return cover;
}
