#pragma once

#include <QPixmap>
#include <QPushButton>

// Which side of its caption a picture button shows its picture on.
enum class PictureSide {
    // Picture, then caption, from the left: the picture stands `margin`
    // pixels from the left edge (-1 centres picture and caption together)
    // and the caption `spacing` pixels right of it. The picture's
    // bottom-left pixel gives its see-through colour. Tab and the arrow keys
    // reach the button, Return presses it, and a mouse press leaves the focus
    // where it was (the main window's topic buttons).
    Left,
    // Caption, then picture, from the right: the picture stands `margin`
    // pixels from the right edge and the caption ends `spacing` pixels left
    // of it, drawn as it stands, leading blanks included (the greeting's
    // buttons).
    Right,
};

// A push button with a picture beside its caption.
//
// The style's bevel is drawn once for each look (size, state, colours,
// style) and shared by every button that looks the same: the twenty topic
// buttons take one picture per state, not one each, and paint from it.
class PictureButton : public QPushButton {
    Q_OBJECT
public:
    explicit PictureButton(PictureSide side, const QString &caption = {}, QWidget *parent = nullptr);

    PictureSide side() const { return side_; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    int margin() const { return margin_; }
    void setMargin(int margin);
    int spacing() const { return spacing_; }
    void setSpacing(int spacing);

    // The picture as given; a left-side button shows it with its see-through
    // colour removed.
    const QPixmap &glyph() const { return glyph_; }
    void setGlyph(const QPixmap &glyph);

    // Where the picture and the caption are drawn, in the button's
    // coordinates, before a press shifts them by a pixel.
    QRect glyphRect() const;
    QRect captionRect() const;

    QSize sizeHint() const override;

signals:
    // An arrow key on a focused left-side button: the neighbour it points to
    // is to take the focus (Qt::Key_Up, Key_Down, Key_Left or Key_Right).
    void arrowPressed(int key);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The picture as drawn: on a left-side button its see-through colour
    // made so (at the first paint).
    const QPixmap &shownGlyph();
    void paintCaption(QPainter &painter, int shift);
    void paintFocus(QPainter &painter, int shift);

    PictureSide side_;
    int tag_ = 0;
    int margin_;
    int spacing_;
    QPixmap glyph_;
    QPixmap shownGlyph_;
};
