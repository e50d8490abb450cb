/*
 * Derives the scene hand-over for a topic button from the topic's number alone.
 */
#include "scene/scene_hand_over.h"

namespace {

constexpr int kTopicsPerUnit = 4;

} // namespace

SceneHandOver topicButtonHandOver(int topic)
{
    SceneHandOver scene;
    scene.topicNo = (topic < 10 ? "0" : "") + std::to_string(topic);
    // Topic 6 gives (6 - 1) / 4 + 1 = 2, so "Unit02".
    scene.unitDir = "Unit0" + std::to_string((topic - 1) / kTopicsPerUnit + 1);
    scene.currentTopic = topic;
    return scene;
}
