#pragma once

#include <QtGlobal>

#include <optional>

// The values of a bar meter: its scale, the starts of its second and third
// colour sections, the position, the value the bar shows (the position, or
// above it while the bar falls back after a drop) and the held peak.
// The setters keep Min <= Section2Value <= Section3Value <= Max as far as
// each one's rule reaches; each returns false and changes nothing when the
// value given is already in force.
class MeterReading {
public:
    int min() const { return min_; }
    int max() const { return max_; }
    int section2Value() const { return section2_; }
    int section3Value() const { return section3_; }
    int position() const { return position_; }
    int shown() const { return shown_; }
    int peak() const { return peak_; }

    // Section values above the new top come down to it; the position stays.
    bool setMax(int value);
    // Section values below the new bottom come up to it; the position stays.
    bool setMin(int value);
    // Held to Max, then to Min, then to at most Section3Value.
    bool setSection2Value(int value);
    // Held to Max, then to Min, then to at least Section2Value.
    bool setSection3Value(int value);

    enum class Move {
        None,    // the position was already the value given (once held to the scale)
        Shown,   // the bar shows the new position
        Falling, // the bar stays up and is to fall back one unit per step
    };
    // Sets the position, held to Max and then to Min, at time `nowMs`
    // (milliseconds on any steady clock). A new high becomes the peak; a lower
    // value replaces the peak only once it has been held for more than
    // `peakHoldTenths` tenths of a second. With `fallBack` a drop leaves the
    // bar at the position it drops from, to fall one step at a time.
    Move setPosition(int value, qint64 nowMs, int peakHoldTenths, bool fallBack);

    // One step of the fall: lowers the shown value by one and returns true
    // while it is above the position; returns false once it has come down.
    bool fallStep();
    // Ends a fall at once: the bar shows the position.
    void stopFalling() { shown_ = position_; }

private:
    int min_ = 0;
    int max_ = 100;
    int section2_ = 75;
    int section3_ = 90;
    int position_ = 0;
    int shown_ = 0;
    int peak_ = 0;
    std::optional<qint64> peakTime_; // none before the first position
};
