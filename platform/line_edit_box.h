#pragma once

#include "core/glyph_canvas.h"

#include <QFont>

class QLineEdit;

// A word box that is an edit box of a window.
class LineEditBox : public WordBox {
public:
    explicit LineEditBox(QLineEdit *edit) : edit_(edit) {}

    void setFont(const QString &face, FontSize size) override;

    // The font a box takes for `face` at `size`.
    static QFont fontFor(const QString &face, FontSize size);
    void setText(std::string_view bytes) override;
    void setVisible(bool visible) override;

private:
    QLineEdit *edit_;
};
