#pragma once

#include "core/capacities.h"

#include <QSize>

#include <array>
#include <functional>

class MarkerLabel;
class QWidget;
struct SceneTables;

// The numbered markers of the open scene ("Labels" + r), made over the
// picture at each showing.
class SceneMarkers {
public:
    // Makes a marker for each word of `scene` on `panel`, placed for a window
    // of `window` size and named for screen readers by its number and English
    // word; `wire` connects each. Tab goes round them in number order after
    // `previous`, and the keyboard starts at the first. Those made before go.
    void make(const SceneTables &scene, QWidget *panel, QSize window, QWidget *previous,
              const std::function<void(MarkerLabel *)> &wire);
    void clear();
    // The marker of region r; null when there is none.
    MarkerLabel *at(int region) const;

private:
    std::array<MarkerLabel *, kMaxRegions + 1> labels_{};
};
