/*
 * Gives the region a cycle step shows and the one after, wrapping to region 1.
 */
#include "scene/cycle_order.h"

std::optional<CycleStep> cycleStep(int cycleRegion, int wordCount)
{
    if (wordCount < kFirstCycleRegion)
        return std::nullopt;
    const int region = cycleRegion < kFirstCycleRegion || cycleRegion > wordCount ? kFirstCycleRegion : cycleRegion;
    // With 3 words, region 3 gives next 1.
    const int next = region + 1 > wordCount ? kFirstCycleRegion : region + 1;
    return CycleStep{region, next};
}
