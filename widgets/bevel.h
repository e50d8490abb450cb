#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// The frame line around an LED control.
enum class BevelKind { None, Lowered, Raised, Space };

// Draws the one-pixel bevel of `kind` on `client`: the top row and the left
// column in the first colour, the bottom row and the right column in the
// second; the top-right pixel takes the first colour and the bottom-left
// pixel the second. A raised bevel is lit above (highlight first, shadow
// second); every other kind is the other way round. BevelKind::None draws
// nothing.
void paintBevel(QPainter &painter, const QRect &client, BevelKind kind, const QColor &highlight, const QColor &shadow);
