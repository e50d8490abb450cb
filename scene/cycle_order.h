#pragma once

#include <optional>

// The order in which the cycle presents a scene's words: regions 1 to the
// scene's word count, then 1 again.

inline constexpr int kFirstCycleRegion = 1;

// One cycle step: the region it presents and the region the next step takes.
struct CycleStep {
    int region = 0;
    int next = 0;

    friend bool operator==(const CycleStep &, const CycleStep &) = default;
};

// The step for `cycleRegion` in a scene of `wordCount` words. A region
// outside 1..wordCount starts over at the first; a scene without words has
// no step.
std::optional<CycleStep> cycleStep(int cycleRegion, int wordCount);
