#pragma once

#include "scene/marker_number_entry.h"

#include <QElapsedTimer>
#include <QObject>

#include <functional>

class QTimer;

// Digits typed in the scene window towards a marker's number: one digit, or
// two within the pause after the first (MarkerNumberEntry).
class MarkerKeys : public QObject {
    Q_OBJECT
public:
    // `markerCount` tells how many markers the open scene has.
    MarkerKeys(QObject *parent, std::function<int()> markerCount);

    // A digit 0..9 typed now.
    void type(int digit);
    // Forgets what was typed (a new showing).
    void reset();

signals:
    // The number of marker `region` has been typed.
    void typed(int region);

private:
    void pauseOver();

    std::function<int()> markerCount_;
    MarkerNumberEntry entry_;
    QTimer *pause_;       // the pause after a first digit
    QElapsedTimer clock_; // when the digits were typed
};
