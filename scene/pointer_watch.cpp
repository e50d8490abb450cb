/*
 * Polls the pointer on a 25 ms timer and emits moved only when the position changes.
 */
#include "scene/pointer_watch.h"

#include <QCursor>
#include <QTimer>

PointerWatch::PointerWatch(QObject *parent) : QObject(parent), timer_(new QTimer(this))
{
    timer_->setInterval(25);
    connect(timer_, &QTimer::timeout, this, &PointerWatch::look);
}

void PointerWatch::start()
{
    if (timer_->isActive())
        return;
    // Recording the position at start means the first tick reports only a real move.
    last_ = QCursor::pos();
    timer_->start();
}

void PointerWatch::stop()
{
    timer_->stop();
}

void PointerWatch::look()
{
    const QPoint at = QCursor::pos();
    if (at == last_)
        return;
    last_ = at;
    emit moved(at);
}
