#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A flat-faced push button with a picture left of its caption. The picture
// stands `margin` pixels from the left edge and the caption `spacing` pixels
// right of it; a margin of -1 centres picture and caption together. The
// picture's bottom-left pixel gives its transparent colour.
//
// The style's bevel is drawn once for each look (size, state, colours,
// style) and shared by every button that looks the same: the twenty topic
// buttons take one picture per state, not one each, and paint from it.
class SpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget *parent = nullptr);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    int margin() const { return margin_; }
    void setMargin(int margin);
    int spacing() const { return spacing_; }
    void setSpacing(int spacing);

    // The picture as loaded; the shown one has its transparent colour removed.
    const QPixmap &glyph() const { return glyph_; }
    void setGlyph(const QPixmap &glyph);

    QSize sizeHint() const override;

signals:
    // An arrow key on the focused button: the neighbour it points to is to
    // take the focus (Qt::Key_Up, Key_Down, Key_Left or Key_Right).
    void arrowPressed(int key);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int tag_ = 0;
    int margin_ = -1;
    int spacing_ = 4;
    // The symbol as drawn, its see-through colour made so (at the first paint).
    const QPixmap &shownGlyph();

    QPixmap glyph_;
    QPixmap shownGlyph_;
};
