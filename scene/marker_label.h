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

signals:
    void pressed(int region);
    void moved(int region);
    void released(int region);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int tag_;
};
