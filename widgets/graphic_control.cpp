/*
 * Turns Qt mouse events into the control's pointer signals, each press, move and release passed on
 * with its button, keys and position. leftPressed_ is set by a left press and cleared by a left
 * release or a double click, and it decides whether a release counts as a click.
 */
#include "widgets/graphic_control.h"

#include <QMouseEvent>

GraphicControl::GraphicControl(QWidget *parent) : QWidget(parent)
{
    // With tracking on, moves with no button held also reach mouseMoveEvent and so OnMouseMove.
    setMouseTracking(true);
}

void GraphicControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
    const QPoint at = event->position().toPoint();
    emit OnMouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void GraphicControl::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit OnMouseMove(event->modifiers(), at.x(), at.y());
}

void GraphicControl::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // A click needs a left press still pending and a release inside the rectangle; OnClick then
    // comes before OnMouseUp.
    const bool click = event->button() == Qt::LeftButton && leftPressed_ && rect().contains(at);
    if (event->button() == Qt::LeftButton)
        leftPressed_ = false;
    if (click)
        emit OnClick();
    emit OnMouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void GraphicControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click reports the double click, and its
    // release no click.
    if (event->button() == Qt::LeftButton) {
        leftPressed_ = false;
        emit OnDblClick();
    }
    const QPoint at = event->position().toPoint();
    emit OnMouseDown(event->button(), event->modifiers(), at.x(), at.y());
}
