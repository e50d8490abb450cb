#pragma once

#include "core/bounded_text.h"

#include <string>
#include <string_view>

// The three files of a scene, named from the values the main window hands
// over (language key, unit directory, topic number) and from where the data
// lies: beside the program, or under "pc" on the data disc.
struct ScenePaths {
    // The coordinates always come from the installation, disc or not.
    std::string coordinates;
    // Kept to the 72 characters the window has always held for it.
    BoundedText<72> sound;
    std::string picture;
};

ScenePaths scenePathsFor(std::string_view langKey, std::string_view unitDir, std::string_view topicNo, bool discFound,
                         std::string_view discDrive);
