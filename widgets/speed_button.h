#pragma once

#include <QPushButton>

// A flat button of the old platform: nothing but the window's colour behind
// it until the pointer is over it, when it shows a raised one-pixel bevel
// (lowered while it is held down), and a dotted focus mark inside its edge
// while it has the keyboard focus.
class SpeedButton : public QPushButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget *parent = nullptr);

    bool hovered() const { return hovered_; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool hovered_ = false;
};
