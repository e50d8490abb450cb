#include "scene/sound_list.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

static void PrintTo(const SoundListStep &s, std::ostream *os)
{
    *os << "{position " << s.position << ", segment " << s.segment << "}";
}

static void PrintTo(const SampleRange &r, std::ostream *os)
{
    *os << "{" << r.from << ".." << r.to << "}";
}

namespace {

// A list with `entries` from position 1 on; the rest stays 0.
SoundList listOf(std::initializer_list<int> entries)
{
    SoundList list{};
    int position = 1;
    for (int e : entries)
        list[position++] = e;
    return list;
}

// A list with no end entry at all, as no coordinates file gives one.
const SoundList kFull = listOf({1, 2, 3, 4, 5, 6});
const SoundList kFullEndingInMarker = listOf({1, 2, 3, 4, 5, 99});

} // namespace

TEST(SoundList, PressingStartsAtTheFirstEntryBehindALeadingMarker)
{
    struct Case {
        SoundList list;
        SoundListStep expected;
    };
    const Case cases[] = {
        {listOf({3, 99, 4}), {1, 3}},
        {listOf({99, 6}), {2, 6}},
        {listOf({}), {1, 0}},   // no sound
        {listOf({99}), {2, 0}}, // a marker and nothing to play
    };
    for (const Case &c : cases)
        EXPECT_EQ(firstSound(c.list), c.expected);
}

TEST(SoundList, FollowUpSkipsMarkersStopsAtTheEndAndNeverLeavesTheList)
{
    struct Case {
        SoundList list;
        int position;
        SoundListStep expected;
    };
    const SoundList withMarker = listOf({3, 99, 4});
    const Case cases[] = {
        {withMarker, 1, {3, 4}},          // over the marker
        {withMarker, 3, {4, 0}},          // onto the end
        {withMarker, 4, {4, 0}},          // already on the end: it stays there
        {listOf({5, 6}), 1, {2, 6}},      // plain next entry
        {listOf({7, 0, 8}), 1, {2, 0}},   // nothing behind the first 0
        {kFull, 5, {6, 6}},               // the last position
        {kFull, 6, {7, 0}},               // behind it reads as the end
        {kFull, 7, {7, 0}},               // and stays there
        {kFullEndingInMarker, 5, {7, 0}}, // a marker in the last position
        {withMarker, 0, {0, 0}},          // before anything was pressed
        {withMarker, -4, {-4, 0}},        // no position at all
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "from position " << c.position);
        EXPECT_EQ(nextSound(c.list, c.position), c.expected);
    }
}

TEST(SoundList, WholeListPlaysEverySegmentUpToTheEnd)
{
    struct Case {
        SoundList list;
        std::vector<SoundListStep> plays;
        int endPosition;
    };
    const Case cases[] = {
        {listOf({3, 99, 4}), {{1, 3}, {3, 4}}, 4},
        {listOf({99, 5}), {{2, 5}}, 3},
        {listOf({}), {}, 1},
        {listOf({1, 0, 2}), {{1, 1}}, 2},
        {kFull, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}, 7},
    };
    for (const Case &c : cases) {
        const SoundListWalk walk = walkWholeList(c.list);
        EXPECT_EQ(walk.plays, c.plays);
        EXPECT_EQ(walk.endPosition, c.endPosition);
    }
}

TEST(SoundList, SegmentRanges)
{
    SegmentEndTable ends{};
    ends[1] = 1000;
    ends[2] = 2000;
    ends[3] = 99999;
    ends[kMaxSegments] = 60000;
    struct Case {
        int n;
        SampleRange expected;
    };
    const Case cases[] = {
        {1, {kFirstSampleOfSegmentOne, 1000}},
        {2, {1000, 2000}},  // starts where segment 1 ends
        {3, {2000, 50000}}, // cut to the file's length
        {4, {50000, 0}},    // behind the cut end: nothing to play
        {kMaxSegments, {0, 50000}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        const std::optional<SampleRange> range = segmentRange(ends, c.n, 50000);
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(*range, c.expected);
    }
    // The cut ends stay cut, also for a longer file.
    EXPECT_EQ(ends[3], 50000);
    EXPECT_EQ(ends[kMaxSegments], 50000);
    EXPECT_EQ(segmentRange(ends, 3, 80000), (SampleRange{2000, 50000}));
}

TEST(SoundList, NumbersThatNameNoSegmentGiveNoRangeAndLeaveTheTable)
{
    SegmentEndTable ends{};
    ends.fill(7);
    for (int n : {0, -1, kMaxSegments + 1, kSoundListMarker}) {
        EXPECT_FALSE(isSegmentNumber(n)) << n;
        EXPECT_FALSE(segmentRange(ends, n, 3).has_value()) << n;
    }
    SegmentEndTable untouched{};
    untouched.fill(7);
    EXPECT_EQ(ends, untouched);
}
