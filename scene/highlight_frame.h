#pragma once

#include <QWidget>

// An outline rectangle drawn lowered (dark upper-left, light lower-right
// edges), as the frame around the marker under the pointer. It lets the
// pointer through to what lies below.
class HighlightFrame : public QWidget {
    Q_OBJECT
public:
    explicit HighlightFrame(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
