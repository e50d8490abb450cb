#pragma once

#include <QWidget>

// A control that paints itself and reports the pointer as the windows'
// handlers expect it: a click (left button pressed and released on the
// control), a double click, and each press, move and release with its
// button, keys and position in the control.
class GraphicControl : public QWidget {
    Q_OBJECT
public:
    explicit GraphicControl(QWidget *parent = nullptr);

signals:
    void OnClick();
    void OnDblClick();
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void OnMouseMove(Qt::KeyboardModifiers modifiers, int x, int y);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool leftPressed_ = false;
};
