/*
 * Steps through a region's sound list, skipping marker entries and stopping at the end entry. It
 * also maps a segment number to the samples it covers, cutting the stored end to the recording's
 * length.
 */
#include "scene/sound_list.h"

int soundListEntry(const SoundList &list, int position)
{
    return position >= 1 && position <= kLastSoundListPos ? list[position] : kSoundListEnd;
}

SoundListStep firstSound(const SoundList &list)
{
    // One leading marker is skipped: a list starting 99, 7 plays 7 from position 2.
    const int position = list[1] == kSoundListMarker ? 2 : 1;
    return {position, list[position]};
}

SoundListStep nextSound(const SoundList &list, int position)
{
    if (soundListEntry(list, position) == kSoundListEnd)
        return {position, kSoundListEnd};
    ++position;
    if (soundListEntry(list, position) == kSoundListMarker)
        ++position;
    return {position, soundListEntry(list, position)};
}

SoundListWalk walkWholeList(const SoundList &list)
{
    SoundListWalk walk;
    int position = 1;
    for (; position <= kLastSoundListPos; ++position) {
        const int entry = list[position];
        if (entry == kSoundListEnd)
            break;
        if (entry != kSoundListMarker)
            walk.plays.push_back({position, entry});
    }
    walk.endPosition = position;
    return walk;
}

bool isSegmentNumber(int n)
{
    return n >= 1 && n <= kMaxSegments;
}

std::optional<SampleRange> segmentRange(SegmentEndTable &segmentEnds, int n, int soundLength)
{
    if (!isSegmentNumber(n))
        return std::nullopt;
    // Example: with ends 900 at segment 2 and 5000 at segment 3, and a length of 4000, segment 3
    // gives 900..4000 and stores 4000.
    const int from = n == 1 ? kFirstSampleOfSegmentOne : segmentEnds[n - 1];
    if (segmentEnds[n] > soundLength)
        segmentEnds[n] = soundLength;
    return SampleRange{from, segmentEnds[n]};
}
