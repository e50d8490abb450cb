/*
 * Turns typed digits into marker presses. Each digit goes to MarkerNumberEntry along with the time
 * since construction. A single-shot timer covers the pause after a first digit, so that a lone
 * digit still presses once no second digit arrives.
 */
#include "scene/marker_keys.h"

#include <QTimer>

MarkerKeys::MarkerKeys(QObject *parent, std::function<int()> markerCount)
    : QObject(parent), markerCount_(std::move(markerCount)), pause_(new QTimer(this))
{
    pause_->setSingleShot(true);
    pause_->setInterval(MarkerNumberEntry::kPauseMs);
    connect(pause_, &QTimer::timeout, this, &MarkerKeys::pauseOver);
    clock_.start();
}

void MarkerKeys::type(int digit)
{
    const int region = entry_.type(digit, clock_.elapsed(), markerCount_());
    // The timer restarts on each new first digit and stops once nothing waits.
    if (entry_.pending())
        pause_->start();
    else
        pause_->stop();
    if (region >= 1)
        emit typed(region);
}

void MarkerKeys::reset()
{
    pause_->stop();
    // Resetting the entry as well keeps a stale first digit from pairing with a digit typed in the
    // next showing.
    entry_ = {};
}

void MarkerKeys::pauseOver()
{
    const int region = entry_.timeout(markerCount_());
    if (region >= 1)
        emit typed(region);
}
