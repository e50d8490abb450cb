#pragma once

#include <QPixmap>
#include <QPushButton>

// A push button with a picture at the right of its caption: the picture
// stands `margin` pixels from the right edge and the caption ends `spacing`
// pixels left of it. The caption is drawn as it stands, leading blanks
// included.
class GlyphButton : public QPushButton {
    Q_OBJECT
public:
    GlyphButton(const QString &caption, QWidget *parent = nullptr);

    int margin() const { return margin_; }
    void setMargin(int margin);
    int spacing() const { return spacing_; }
    void setSpacing(int spacing);

    const QPixmap &glyph() const { return glyph_; }
    void setGlyph(const QPixmap &glyph);

    // Where the picture and the caption are drawn, in the button's coordinates.
    QRect glyphRect() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int margin_ = 0;
    int spacing_ = 0;
    QPixmap glyph_;
};
