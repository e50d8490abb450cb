#pragma once

#include "core/glyph_canvas.h"

#include <QFont>

class QLineEdit;

// A word box that is an edit box of a window. A renderer sets only the
// face and the size of the box's font: its style (bold, italic) and its text
// colour stay as the window gave them.
class LineEditBox : public WordBox {
public:
    explicit LineEditBox(QLineEdit *edit) : edit_(edit) {}

    void setFont(const QString &face, FontSize size) override;

    // The font a box whose font is `style` takes for `face` at `size`.
    static QFont fontFor(const QFont &style, const QString &face, FontSize size);
    // The same for a box of plain style.
    static QFont fontFor(const QString &face, FontSize size) { return fontFor(QFont(), face, size); }
    void setText(std::string_view bytes) override;
    void setVisible(bool visible) override;

private:
    QLineEdit *edit_;
};
