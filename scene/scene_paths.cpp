/*
 * Composes a scene's coordinate, sound and picture paths with backslash separators; the drive and
 * "pc" lead the sound and picture paths only when the disc was found.
 */
#include "scene/scene_paths.h"

ScenePaths scenePathsFor(std::string_view langKey, std::string_view unitDir, std::string_view topicNo, bool discFound,
                         std::string_view discDrive)
{
    std::string prefix;
    if (discFound)
        prefix.append(discDrive).append(":\\pc\\");
    prefix.append(langKey).append("\\").append(unitDir);
    const std::string topic(topicNo);

    ScenePaths paths;
    // Unlike the other two, this path takes no prefix, so it stays relative.
    paths.coordinates = "alphs\\" + std::string(unitDir) + "\\pic" + topic;
    paths.sound = prefix + "\\sounds\\chap" + topic + ".wav";
    paths.picture = prefix + "\\pictures\\scene" + topic + ".bmp";
    return paths;
}
