/*
 * Checks that MarkerNumberEntry turns digits typed one at a time into the number of the marker to
 * press, given the scene's marker count. Each case runs its steps in order through a fresh entry
 * and compares each call's result with the expected press.
 */
#include "scene/marker_number_entry.h"

#include <gtest/gtest.h>

#include <vector>

TEST(MarkerNumberEntry, DigitsTypedWithinThePausePressOneMarker)
{
    // Each step: a digit typed at a time (or -1: the pause passed), and the
    // marker pressed by it (0: none yet).
    struct Step {
        int digit;
        int ms;
        int pressed;
    };
    struct Case {
        const char *what;
        int markers;
        std::vector<Step> steps;
    };
    // In a scene of twelve, a 1 is held because 10 to 12 could follow. A second digit that would
    // pass the count, as 5 making 15, presses that digit alone. A digit after the pause, as 3 at
    // 900 ms following 2, starts a new number that the next timeout presses.
    const Case cases[] = {
        {"a single digit in a small scene presses at once", 9, {{3, 0, 3}}},
        {"9 in a scene of twelve: no marker 90", 12, {{9, 0, 9}}},
        {"1 waits in a scene of twelve, then 2 makes 12", 12, {{1, 0, 0}, {2, 300, 12}}},
        {"1 then the pause presses 1", 12, {{1, 0, 0}, {-1, 700, 1}}},
        {"1 then 0 makes 10", 12, {{1, 0, 0}, {0, 100, 10}}},
        {"1 then 5 in a scene of twelve: 5 alone", 12, {{1, 0, 0}, {5, 100, 5}}},
        {"2 then 3 too late: 3 alone", 30, {{2, 0, 0}, {3, 900, 0}, {-1, 1600, 3}}},
        {"0 alone presses nothing", 12, {{0, 0, 0}}},
        {"a digit above the count presses nothing", 4, {{7, 0, 0}}},
        {"two numbers in a row", 48, {{4, 0, 0}, {8, 200, 48}, {1, 400, 0}, {7, 500, 17}}},
        {"no markers at all", 0, {{1, 0, 0}, {-1, 700, 0}}},
    };
    for (const Case &c : cases) {
        // A new entry for each case keeps a held digit from one case out of the next.
        MarkerNumberEntry entry;
        for (const Step &s : c.steps) {
            // Any negative digit routes to timeout instead of type, so s.ms then serves only the
            // failure message.
            const int pressed = s.digit < 0 ? entry.timeout(c.markers) : entry.type(s.digit, s.ms, c.markers);
            EXPECT_EQ(pressed, s.pressed) << c.what << ", at " << s.ms << " ms";
        }
    }
}
