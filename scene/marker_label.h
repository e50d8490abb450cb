#pragma once

#include <QLabel>

// The numbered marker of one region of the scene picture: its number in
// white bold figures on a transparent ground. The tag is the region number.
class MarkerLabel : public QLabel {
    Q_OBJECT
public:
    MarkerLabel(int region, QWidget *parent);

    int tag() const { return tag_; }

    // Works out the markers' font, once per run (the scene window does it
    // when it is built, so that no showing waits for it).
    static const QFont &markerFont();
    // Draws the pictures of markers 1 to `last` ahead, on a screen of
    // `ratio` device pixels per pixel, so that no scene's first paint waits
    // for them.
    static void preparePictures(int last, qreal ratio);

    // A press from the keyboard or a screen reader: as the mouse presses
    // and lets go.
    void press();

signals:
    void pressed(int region);
    void moved(int region);
    void released(int region);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int tag_;
};
