#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The demo edition that a start outside any installation opens.
inline constexpr const char *kDefaultDemoEdition = "ENGLISH";

// What start-up asks of the file system, and nothing else.
struct StartProbe {
    enum class Kind { Missing, Directory, Other };
    std::function<Kind(const std::filesystem::path &)> kind;
    // True when the directory holds the configuration file, found the way
    // the program opens it (in any case).
    std::function<bool(const std::filesystem::path &)> holdsConfig;
};

// The installation directory a run works in.
struct StartDirectory {
    std::filesystem::path dir;
    // An installed demo edition stands in for a working directory that is
    // no installation.
    bool demo = false;
    // No installation to run in: none was named, and neither the working
    // directory (`dir`; empty when it could not be read) nor an installed
    // demo edition holds the configuration file. The learner is asked for one.
    bool none = false;
    // Not empty: nothing starts; the message names the directory and says
    // what was expected.
    std::string error;
};

// Chooses the installation directory. A directory named on the command line
// (`argument`) is used as it is, with or without a configuration file, as a
// start in it always was; one that does not exist or is no directory is an
// error. Without an argument the working directory is used when it holds the
// configuration file; otherwise the first of `demoEditions` that does, and
// failing that there is none. An empty `workingDir` means it could not be
// read.
StartDirectory ChooseStartDirectory(const std::optional<std::filesystem::path> &argument,
                                    const std::filesystem::path &workingDir,
                                    const std::vector<std::filesystem::path> &demoEditions, const StartProbe &probe);

// Where an installed default demo edition may be, in the order they are tried:
// below each of the desktop's data directories (`dataDirs`, the user's own
// first), then in `installedDemoDir`, the demo directory installed beside the
// program. Relative data directories are skipped and no place is listed
// twice.
std::vector<std::filesystem::path> DemoEditionCandidates(const std::vector<std::filesystem::path> &dataDirs,
                                                         const std::filesystem::path &installedDemoDir);
