/*
 * Picks the run's installation directory in three steps. First a command-line argument, then the
 * working directory, then the demo candidates. Each filesystem question goes through the
 * StartProbe callbacks, so the choice can be made without a real disc. DemoEditionCandidates
 * builds the ordered, duplicate-free list that ChooseStartDirectory walks.
 */
#include "context/start_directory.h"

#include <algorithm>

namespace fs = std::filesystem;

StartDirectory ChooseStartDirectory(const std::optional<fs::path> &argument, const fs::path &workingDir,
                                    const std::vector<fs::path> &demoEditions, const StartProbe &probe)
{
    if (argument) {
        const std::string shown = "\"" + argument->string() + "\"";
        // An empty argument counts as Missing without asking the probe, so an empty path gets the
        // "no such directory" message.
        switch (argument->empty() ? StartProbe::Kind::Missing : probe.kind(*argument)) {
        case StartProbe::Kind::Directory:
            return {*argument, false, false, {}};
        case StartProbe::Kind::Missing:
            return {{}, false, false, shown + ": no such directory (expected an installation directory)"};
        case StartProbe::Kind::Other:
            return {{}, false, false, shown + ": not a directory (expected an installation directory)"};
        }
    }
    if (!workingDir.empty() && probe.holdsConfig(workingDir))
        return {workingDir, false, false, {}};
    for (const fs::path &edition : demoEditions) {
        if (probe.kind(edition) == StartProbe::Kind::Directory && probe.holdsConfig(edition))
            return {edition, true, false, {}};
    }
    // Nothing held the configuration, so `none` is set; the (possibly empty) working directory is
    // still handed back.
    return {workingDir, false, true, {}};
}

std::vector<fs::path> DemoEditionCandidates(const std::vector<fs::path> &dataDirs, const fs::path &installedDemoDir)
{
    std::vector<fs::path> out;
    auto add = [&](const fs::path &dir) {
        if (dir.empty() || dir.is_relative())
            return;
        // Normalising first makes the duplicate check compare equivalent spellings of the same
        // place as equal.
        const fs::path edition = (dir / kDefaultDemoEdition).lexically_normal();
        if (std::find(out.begin(), out.end(), edition) == out.end())
            out.push_back(edition);
    };
    for (const fs::path &data : dataDirs)
        add(data.empty() ? data : data / "vocarama" / "demo");
    add(installedDemoDir);
    return out;
}
