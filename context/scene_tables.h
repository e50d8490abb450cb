#pragma once

#include "core/bounded_text.h"
#include "core/capacities.h"

#include <array>

struct RegionPoint {
    int X = 0;
    int Y = 0;
};

// The open scene's tables, filled by the coordinates reader and kept after
// the scene window hides (the quiz works on them). Region number r (1-based)
// keys every table.
struct SceneTables {
    int SceneWordCount = 0;
    int SceneSoundCount = 0;
    std::array<BoundedText<48>, kMaxRegions + 1> SceneEnglish{};
    std::array<BoundedText<48>, kMaxRegions + 1> SceneForeign{};
    std::array<BoundedText<32>, kMaxRegions + 1> SceneScript{};
    // Sound-segment numbers per region, ended by 0: room for five and the 0.
    std::array<std::array<int, kMaxSoundsPerRegion + 2>, kMaxRegions + 1> RegionSounds{};
    std::array<RegionPoint, kMaxRegions + 1> RegionPos{};
    // The last sample of every sound segment.
    std::array<int, kMaxSegments + 1> SegmentEnds{};
};
