/*
 * Builds icons from the toolkit's bundled image files by stem and size, and falls back to the
 * widget style's standard icon when none are found.
 */
#include "widgets/toolkit_picture.h"

#include <QFile>
#include <QWidget>

QIcon toolkitIcon(const QWidget *widget, QStyle::StandardPixmap kind, const char *file, int size)
{
    const QString stem = QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + QLatin1String(file);
    QIcon icon;
    // Each side found is added at its own size; 32 serves as the larger picture.
    for (int side : {size, 32}) {
        const QString name = stem + QLatin1Char('-') + QString::number(side) + QStringLiteral(".png");
        if (QFile::exists(name))
            icon.addFile(name, QSize(side, side));
    }
    return icon.isNull() ? widget->style()->standardIcon(kind) : icon;
}

QPixmap toolkitPixmap(const QWidget *widget, QStyle::StandardPixmap kind, const char *file, int size)
{
    const QIcon icon = toolkitIcon(widget, kind, file, size);
    // The icon picks the best added size for the widget's pixel ratio.
    return icon.pixmap(QSize(size, size), widget->devicePixelRatioF());
}
