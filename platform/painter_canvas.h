#pragma once

#include "core/glyph_canvas.h"

#include <QFont>
#include <QImage>
#include <QPoint>

// The glyph canvas of a picture control, drawn with QPainter. Lives as long as
// the picture it draws on and keeps its brush, font and pen between words.
class PainterCanvas : public GlyphCanvas {
public:
    explicit PainterCanvas(QImage &image) : image_(image) {}

    void setBrushColor(QColor colour) override { brush_ = colour; }
    void fillRect(const EdgeRect &rect) override;
    void setBrushClear(bool clear) override { clear_ = clear; }
    void setFontName(const QString &face) override;
    void setFontHeight(int pixels) override;
    void setFontSize(int points) override;
    void setFontBold(bool bold) override;
    void moveTo(int x, int y) override { pen_ = {x, y}; }
    void textOut(int x, int y, std::string_view bytes) override;

    // The font as last chosen, for tests and the window's own use.
    const QFont &font() const;
    QPoint penPosition() const { return pen_; }

private:
    QImage &image_;
    QColor brush_ = Qt::white;
    bool clear_ = false;
    QString face_ = QStringLiteral("Times New Roman");
    FontSize size_{FontSize::CellPixels, 16};
    bool bold_ = false;
    QPoint pen_;
    mutable QFont font_;
    mutable bool fontStale_ = true;
};
