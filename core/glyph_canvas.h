#pragma once

#include "core/edge_rect.h"

#include <QColor>
#include <QString>

#include <optional>
#include <string_view>

// What the renderers of the foreign scripts draw on: the few operations of a
// picture's canvas that they need, and the edit boxes whose font and text they
// set. Texts are handed over as the bytes the data holds; the implementation
// picks the characters that select the face's glyphs for those bytes, so no
// renderer converts a foreign text.
//
// The canvas keeps its brush, font and pen between calls, as a picture's
// canvas does: what one renderer leaves set, the next one finds.
class GlyphCanvas {
public:
    virtual ~GlyphCanvas() = default;

    virtual void setBrushColor(QColor colour) = 0;
    // Fills left..right-1 x top..bottom-1 with the brush colour.
    virtual void fillRect(const EdgeRect &rect) = 0;
    // A clear brush leaves what is behind a text; an opaque one paints the
    // text's cells with the brush colour first.
    virtual void setBrushClear(bool clear) = 0;
    virtual void setFontName(const QString &face) = 0;
    // The cell height in pixels: ascent plus descent, internal leading included.
    virtual void setFontHeight(int pixels) = 0;
    virtual void setFontSize(int points) = 0;
    virtual void setFontBold(bool bold) = 0;
    virtual void moveTo(int x, int y) = 0;
    // Draws the bytes in the current font with the top-left corner of the
    // first character cell at (x, y).
    virtual void textOut(int x, int y, std::string_view bytes) = 0;
};

// How a box renderer asks for a face's size.
struct FontSize {
    enum Unit { CellPixels, Points };
    Unit unit = CellPixels;
    int value = 0;
    friend bool operator==(const FontSize &, const FontSize &) = default;
};

// An edit box that a box renderer fills.
class WordBox {
public:
    virtual ~WordBox() = default;
    virtual void setFont(const QString &face, FontSize size) = 0;
    virtual void setText(std::string_view bytes) = 0;
    virtual void setVisible(bool visible) = 0;
};

// The three boxes of a window's word display; `middle` is the pinyin line.
struct WordBoxes {
    WordBox &english;
    WordBox &middle;
    WordBox &foreign;
};

// What the glyphs of a face stand for, as the face's glyph names tell:
// the characters that `face` draws for `bytes`, or none when a glyph's name
// names no character (or the face is not there).
class GlyphNames {
public:
    virtual ~GlyphNames() = default;
    virtual std::optional<QString> characters(const QString &face, std::string_view bytes) const = 0;
};
