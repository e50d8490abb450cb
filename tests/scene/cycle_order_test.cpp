#include "scene/cycle_order.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CycleOrder, StepsWrapAndOutOfRangeStartsOver)
{
    struct Case {
        int cycleRegion, wordCount;
        std::optional<CycleStep> expected;
    };
    const Case cases[] = {
        {1, 7, CycleStep{1, 2}},  // the first
        {6, 7, CycleStep{6, 7}},  // one before the last
        {7, 7, CycleStep{7, 1}},  // the last wraps to the first
        {8, 7, CycleStep{1, 2}},  // a number the scene lacks starts over
        {0, 7, CycleStep{1, 2}},  // as does none
        {-3, 7, CycleStep{1, 2}}, // or a negative one
        {1, 1, CycleStep{1, 1}},  // one word over and over
        {1, 0, std::nullopt},     // no words, no step
        {5, -1, std::nullopt},    // nor with a negative count
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cycleRegion << " of " << c.wordCount);
        const std::optional<CycleStep> step = cycleStep(c.cycleRegion, c.wordCount);
        ASSERT_EQ(step.has_value(), c.expected.has_value());
        if (step) {
            EXPECT_EQ(step->region, c.expected->region);
            EXPECT_EQ(step->next, c.expected->next);
        }
    }
}

TEST(CycleOrder, SevenWordsFromTheStart)
{
    std::vector<int> shown;
    int region = kFirstCycleRegion;
    for (int i = 0; i < 9; ++i) {
        const CycleStep step = *cycleStep(region, 7);
        shown.push_back(step.region);
        region = step.next;
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2}));
}
