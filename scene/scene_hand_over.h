#pragma once

#include <optional>
#include <string>

// The values by which the main window hands a scene to the scene window:
// the scene's topic number and unit directory, and the topic whose words the
// translation table supplies.
struct SceneHandOver {
    std::string topicNo;
    std::string unitDir;
    // Left as it was when absent.
    std::optional<int> currentTopic;

    friend bool operator==(const SceneHandOver &, const SceneHandOver &) = default;
};

// The scene of topic button `topic`: topic numbers "01".."20", four topics
// to a unit (1-4 in Unit01, 5-8 in Unit02, ...), and the topic itself.
SceneHandOver topicButtonHandOver(int topic);
