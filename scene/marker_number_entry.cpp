#include "scene/marker_number_entry.h"

int MarkerNumberEntry::type(int digit, std::int64_t ms, int markerCount)
{
    if (digit < 0 || digit > 9)
        return 0;
    if (pending_ != 0) {
        const int first = pending_;
        pending_ = 0;
        if (ms - typedAt_ <= kPauseMs) {
            const int number = first * 10 + digit;
            if (number <= markerCount)
                return number;
        }
        // Too late or no such marker: the digit starts a new number.
    }
    if (digit == 0 || digit > markerCount)
        return 0;
    if (digit * 10 > markerCount)
        return digit; // no marker has a second digit after this one
    pending_ = digit;
    typedAt_ = ms;
    return 0;
}

int MarkerNumberEntry::timeout(int markerCount)
{
    const int first = pending_;
    pending_ = 0;
    return first <= markerCount ? first : 0;
}
