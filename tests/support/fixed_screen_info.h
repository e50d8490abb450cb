#pragma once

#include "platform/screen_info.h"

// A screen of a given depth, for tests.
class FixedScreenInfo : public ScreenInfo {
public:
    explicit FixedScreenInfo(int depth) : depth_(depth) {}
    int colourDepth() override { return depth_; }

private:
    int depth_;
};
