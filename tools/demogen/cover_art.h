#pragma once

#include <QImage>
#include <QRgb>
#include <QString>
#include <QStringList>

class ScenePainter;

// A topic symbol: the emoji on the flat background, 32 x 32.
QImage SymbolPicture(ScenePainter &painter, const QString &emoji);

// The cover picture (324 x 204): the program's name, the edition's name and a
// row of emoji.
QImage CoverPicture(ScenePainter &painter, const QString &edition, const QStringList &emoji, QRgb colour);
