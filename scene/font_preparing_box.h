#pragma once

#include "core/glyph_canvas.h"

#include <QFont>

// A word box that only chooses fonts: running a renderer on it works out the
// fonts, sizes and glyph choices the word display will ask for.
class FontPreparingBox : public WordBox {
public:
    void setFont(const QString &face, FontSize size) override;
    // Lays the text out as a word box would, so that the face's shaping
    // tables are read now and not at the first word.
    void setText(std::string_view bytes) override;
    void setVisible(bool) override {}

private:
    QFont font_;
};
