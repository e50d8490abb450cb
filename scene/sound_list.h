#pragma once

#include "core/capacities.h"

#include <array>
#include <optional>
#include <vector>

// A region's sound list and the walk over it, and the stretch of the scene's
// sound file that one segment of a list covers.
//
// A list holds segment numbers at positions 1..kLastSoundListPos: an entry
// kSoundListMarker is skipped, never played, and the list ends at its first
// kSoundListEnd. Nothing behind that end is ever played, and no position
// outside the list is ever read.

inline constexpr int kSoundListEnd = 0;
inline constexpr int kSoundListMarker = 99;
inline constexpr int kLastSoundListPos = kMaxSoundsPerRegion + 1;
// Segment 1 starts at this sample, not at the file's first.
inline constexpr int kFirstSampleOfSegmentOne = 45;

using SoundList = std::array<int, kMaxSoundsPerRegion + 2>;
using SegmentEndTable = std::array<int, kMaxSegments + 1>;

// A position in a list and the entry that stands there.
struct SoundListStep {
    int position = 0;
    int segment = kSoundListEnd;

    friend bool operator==(const SoundListStep &, const SoundListStep &) = default;
};

// The entry at `position`; the end outside the list.
int soundListEntry(const SoundList &list, int position);

// What pressing a marker plays first: position 1, or 2 when the list starts
// with a marker entry.
SoundListStep firstSound(const SoundList &list);

// The follow-up step from `position`: when the position already stands on
// the end, the end again (same position); otherwise the next entry, or the
// one after it when the next is a marker entry.
SoundListStep nextSound(const SoundList &list, int position);

// The whole list as Repeat and the cycle play it: each segment with the
// position it stands at, and the position the walk ends on (the list's end,
// or one behind the last position of a list with no end entry).
struct SoundListWalk {
    std::vector<SoundListStep> plays;
    int endPosition = 1;
};
SoundListWalk walkWholeList(const SoundList &list);

// The samples from..to that segment n covers.
struct SampleRange {
    int from = 0;
    int to = 0;

    friend bool operator==(const SampleRange &, const SampleRange &) = default;
};

// Whether n names a segment the tables have room for.
bool isSegmentNumber(int n);

// Segment n runs from kFirstSampleOfSegmentOne (n = 1) or from where segment
// n - 1 ends, to where segment n ends. An end beyond the sound file's length
// is cut to that length in the table itself, so it stays cut until the scene
// is read again. Nothing for a number that names no segment.
std::optional<SampleRange> segmentRange(SegmentEndTable &segmentEnds, int n, int soundLength);
