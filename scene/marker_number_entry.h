#pragma once

#include <cstdint>

// Typing a marker's number presses it: one digit, or two typed within a short
// pause. A digit that no longer number can follow (the scene has no marker
// from its tens on) presses at once; otherwise the entry waits for a second
// digit until the pause has passed.
class MarkerNumberEntry {
public:
    static constexpr int kPauseMs = 700;

    // A digit 0..9 typed at `ms` (a monotonic clock) in a scene of
    // `markerCount` markers: the marker to press now, or 0.
    int type(int digit, std::int64_t ms, int markerCount);
    // The pause after the last digit has passed: the marker to press, or 0.
    int timeout(int markerCount);
    // A first digit waits for a second one.
    bool pending() const { return pending_ != 0; }

private:
    int pending_ = 0;
    std::int64_t typedAt_ = 0;
};
