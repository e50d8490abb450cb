/*
 * Builds the numbered markers over the scene picture, places each from the scene's region
 * coordinates for the given window size, names each for screen readers and chains them into the
 * tab order. Slot r of labels_ holds the marker of region r, and slot 0 stays null; make() first
 * clears, and clear() deletes every label held.
 */
#include "scene/scene_markers.h"

#include "scripts/accessible_word.h"
#include "scene/marker_label.h"
#include "scene/marker_placement.h"
#include "context/scene_tables.h"

#include <algorithm>

void SceneMarkers::make(const SceneTables &scene, QWidget *panel, QSize window, QWidget *previous,
                        const std::function<void(MarkerLabel *)> &wire)
{
    clear();
    // A negative word count makes no markers, and one above kMaxRegions is cut to it, so labels_
    // is never indexed past its end.
    const int count = std::clamp(scene.SceneWordCount, 0, kMaxRegions);
    for (int r = 1; r <= count; ++r) {
        auto *label = new MarkerLabel(r, panel);
        labels_[r] = label;
        const MarkerPlace place =
            PlaceMarker(scene.RegionPos[r].X, scene.RegionPos[r].Y, window.width(), window.height());
        label->move(place.left, place.top);
        wire(label);
        const QString english = accessibleWord(Script::Plain, scene.SceneEnglish[r].view()).trimmed();
        label->setAccessibleName(QStringLiteral("%1, %2").arg(r).arg(english));
        label->show();
        label->raise();
    }
    // The markers follow the last button in the focus chain. No ring shows
    // on the first until the keyboard is used.
    for (int r = 1; r <= count; ++r) {
        QWidget::setTabOrder(previous, labels_[r]);
        previous = labels_[r];
    }
    if (count >= 1)
        labels_[1]->setFocus(Qt::OtherFocusReason);
}

void SceneMarkers::clear()
{
    // The slot is reset after the delete, so a second clear(), or at() afterwards, sees null
    // rather than a deleted label.
    for (MarkerLabel *&label : labels_) {
        delete label;
        label = nullptr;
    }
}

MarkerLabel *SceneMarkers::at(int region) const
{
    if (region < 1 || region > kMaxRegions)
        return nullptr;
    return labels_[region];
}
