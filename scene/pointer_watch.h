#pragma once

#include <QObject>
#include <QPoint>

class QTimer;

// Looks where the pointer is while its moves wait with the rest of the
// input (as they do while a word plays), and tells where it has gone.
class PointerWatch : public QObject {
    Q_OBJECT
public:
    explicit PointerWatch(QObject *parent);

    // Looks from now on, every 25 ms, unless looking already.
    void start();
    void stop();

signals:
    // The pointer is at `global` now, which is not where it was last seen.
    void moved(QPoint global);

private:
    void look();

    QTimer *timer_;
    QPoint last_; // where the pointer was last seen
};
