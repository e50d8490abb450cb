/*
 * Keeps a bar meter's scale, section starts, position, shown value and peak together as each
 * setter runs. setPosition holds the value to the scale, updates the peak under its hold time, and
 * either shows the new position or reports Falling. After Falling, the caller calls fallStep
 * repeatedly, or stopFalling, until the shown value reaches the position.
 */
#include "widgets/meter_reading.h"

#include "widgets/half_even.h"

#include <algorithm>

bool MeterReading::setMax(int value)
{
    if (value == max_)
        return false;
    max_ = value;
    // Only the section values follow; min_ and position_ are left as they are.
    section2_ = std::min(section2_, max_);
    section3_ = std::min(section3_, max_);
    return true;
}

bool MeterReading::setMin(int value)
{
    if (value == min_)
        return false;
    min_ = value;
    section2_ = std::max(section2_, min_);
    section3_ = std::max(section3_, min_);
    return true;
}

bool MeterReading::setSection2Value(int value)
{
    if (value == section2_)
        return false;
    // The equality test came before holding, so a value that holds to the current one still
    // returns true. With min 0, max 100 and section 3 at 90, a value of 95 becomes 90.
    value = std::min(value, max_);
    value = std::max(value, min_);
    value = std::min(value, section3_);
    section2_ = value;
    return true;
}

bool MeterReading::setSection3Value(int value)
{
    if (value == section3_)
        return false;
    value = std::min(value, max_);
    value = std::max(value, min_);
    value = std::max(value, section2_);
    section3_ = value;
    return true;
}

MeterReading::Move MeterReading::setPosition(int value, qint64 nowMs, int peakHoldTenths, bool fallBack)
{
    if (value == position_)
        return Move::None;
    value = std::min(value, max_);
    value = std::max(value, min_);
    // Needed because a value out of scale can hold to the position already in force.
    if (value == position_)
        return Move::None; // held to the scale, it is the position already: no change to report
    const int old = position_;
    position_ = value;

    // An equal value also restarts the hold time.
    if (value >= peak_) {
        peak_ = value;
        peakTime_ = nowMs;
    } else {
        // Elapsed tenths are rounded half to even. With a hold of 5, 549 ms gives 5 and keeps the
        // peak, while 550 ms gives 6 and drops it. With no time recorded, nothing is held.
        const bool held =
            peakTime_ && roundHalfEven(static_cast<long double>(nowMs - *peakTime_) / 100) <= peakHoldTenths;
        if (!held) {
            peak_ = value;
            peakTime_ = nowMs;
        }
    }

    if (fallBack && old > value) {
        // The bar shows the old position and falls from there, also when an
        // earlier fall had already brought it lower.
        shown_ = old;
        return Move::Falling;
    }
    shown_ = value;
    return Move::Shown;
}

bool MeterReading::fallStep()
{
    // Each call lowers the bar by exactly one unit.
    if (shown_ > position_) {
        --shown_;
        return true;
    }
    return false;
}
