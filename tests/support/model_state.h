#pragma once

// The shared tables of a run without windows or services, for the model's
// tests: the configuration, the main window's state, the open scene's tables
// and drives given by the test, over a temporary installation directory.

#include "context/shared_state.h"
#include "core/text_input.h"
#include "context/scene_tables.h"
#include "support/fake_drives.h"
#include "support/temp_install.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

struct ModelState {
    explicit ModelState(const TempInstall &install) : dir(install.path()) {}

    std::filesystem::path dir;
    Vx1Basic basic;
    Vx1Top top;
    SceneTables scene;
    FakeDrives drives;

    // The data file `name` as the data writes it (backslashes between the
    // directories), read from the installation directory.
    TextInput input(const std::string &name) const
    {
        std::string relative = name;
        std::replace(relative.begin(), relative.end(), '\\', '/');
        return TextInput(dir / relative, name);
    }
};

inline std::unique_ptr<ModelState> stateIn(const TempInstall &install)
{
    return std::make_unique<ModelState>(install);
}
