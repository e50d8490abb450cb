#pragma once

#include "widgets/bevel.h"

#include <QWidget>

// A panel of the old platform: filled with its window colour, with an outer
// bevel at its edge, then a border of its own colour `borderWidth` pixels
// wide, then an inner bevel; each bevel `bevelWidth` pixels wide, raised
// (light above and left, dark below and right) or lowered (the other way
// round). A single border adds a sunken two-pixel edge outside the bevels.
class BevelPanel : public QWidget {
    Q_OBJECT
public:
    explicit BevelPanel(QWidget *parent = nullptr);

    void setBevelOuter(BevelKind kind);
    void setBevelInner(BevelKind kind);
    void setBevelWidth(int pixels);
    void setBorderWidth(int pixels);
    void setSingleBorder(bool single);

    BevelKind bevelOuter() const { return outer_; }
    BevelKind bevelInner() const { return inner_; }
    // The client area left inside the edge, bevels and border.
    QRect inside() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BevelKind outer_ = BevelKind::Raised;
    BevelKind inner_ = BevelKind::None;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    bool singleBorder_ = false;
};
