#pragma once

// Rectangle given by its edges, as the renderers store their cleared area.
struct EdgeRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const EdgeRect &, const EdgeRect &) = default;
};
