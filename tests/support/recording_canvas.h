#pragma once

#include "core/glyph_canvas.h"

#include <string>
#include <vector>

// A glyph canvas that writes down what a renderer draws: every filled
// rectangle and every text with the font, brush and place it was drawn with.
class RecordingCanvas : public GlyphCanvas {
public:
    struct Fill {
        EdgeRect rect;
        QColor colour;
        friend bool operator==(const Fill &, const Fill &) = default;
    };
    struct Text {
        int x = 0, y = 0;
        std::string bytes;
        QString face;
        FontSize size;
        bool bold = false;
        bool clear = false;
        friend bool operator==(const Text &, const Text &) = default;
    };

    void setBrushColor(QColor colour) override { brush = colour; }
    void fillRect(const EdgeRect &rect) override { fills.push_back({rect, brush}); }
    void setBrushClear(bool c) override { clear = c; }
    void setFontName(const QString &f) override { face = f; }
    void setFontHeight(int pixels) override { size = {FontSize::CellPixels, pixels}; }
    void setFontSize(int points) override { size = {FontSize::Points, points}; }
    void setFontBold(bool b) override { bold = b; }
    void moveTo(int x, int y) override { penX = x, penY = y; }
    void textOut(int x, int y, std::string_view bytes) override
    {
        texts.push_back({x, y, std::string(bytes), face, size, bold, clear});
    }

    std::vector<Fill> fills;
    std::vector<Text> texts;
    // The state as the last operation left it.
    QColor brush = Qt::white;
    bool clear = false;
    QString face;
    FontSize size;
    bool bold = false;
    int penX = 0, penY = 0;
};

// A word box that keeps what a renderer set.
class RecordingBox : public WordBox {
public:
    void setFont(const QString &f, FontSize s) override { face = f, size = s; }
    void setText(std::string_view bytes) override { text = std::string(bytes); }
    void setVisible(bool v) override { visible = v; }

    QString face;
    FontSize size;
    std::string text;
    bool visible = false;
};

// The three boxes of a word display, recorded.
struct RecordingBoxes {
    RecordingBox english, middle, foreign;
    WordBoxes boxes{english, middle, foreign};
};
