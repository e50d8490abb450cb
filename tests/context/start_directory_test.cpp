#include "context/start_directory.h"

#include <gtest/gtest.h>

#include <set>

namespace fs = std::filesystem;

namespace {

// A file system of a few directories (those holding the configuration file
// marked) and plain files.
struct FakeTree {
    std::set<fs::path> dirs;
    std::set<fs::path> installations;
    std::set<fs::path> files;

    StartProbe probe() const
    {
        return {[this](const fs::path &p) {
                    if (dirs.count(p) || installations.count(p))
                        return StartProbe::Kind::Directory;
                    return files.count(p) ? StartProbe::Kind::Other : StartProbe::Kind::Missing;
                },
                [this](const fs::path &p) { return installations.count(p) > 0; }};
    }
};

} // namespace

TEST(StartDirectory, ChoosesTheArgumentTheWorkingDirectoryOrTheDemo)
{
    const FakeTree tree{
        {"/home/ann", "/tmp/empty"},
        {"/srv/Span", "/home/ann/course", "/usr/share/vocarama/demo/ENGLISH", "/usr/local/share/vocarama/demo/ENGLISH"},
        {"/home/ann/notes.txt"}};
    const std::vector<fs::path> demos{"/home/ann/.local/share/vocarama/demo/ENGLISH",
                                      "/usr/local/share/vocarama/demo/ENGLISH", "/usr/share/vocarama/demo/ENGLISH"};
    struct Case {
        std::optional<fs::path> argument;
        fs::path cwd;
        std::vector<fs::path> demos;
        fs::path dir;
        bool demo;
        bool none; // no installation: the learner is asked for one
        const char *errorStart; // null: no error
    } cases[] = {
        // An installation directory as working directory runs there, demo or not.
        {{}, "/home/ann/course", demos, "/home/ann/course", false, false, nullptr},
        {{}, "/home/ann/course", {}, "/home/ann/course", false, false, nullptr},
        // Outside one, the first installed demo edition, tried in order.
        {{}, "/home/ann", demos, "/usr/local/share/vocarama/demo/ENGLISH", true, false, nullptr},
        {{}, "/home/ann", {"/usr/share/vocarama/demo/ENGLISH"}, "/usr/share/vocarama/demo/ENGLISH", true, false, nullptr},
        // No demo installed: no installation, found in the working directory.
        {{}, "/tmp/empty", {}, "/tmp/empty", false, true, nullptr},
        {{}, "/tmp/empty", {"/home/ann/.local/share/vocarama/demo/ENGLISH"}, "/tmp/empty", false, true, nullptr},
        // A plain file where the demo should be is no demo.
        {{}, "/tmp/empty", {"/home/ann/notes.txt"}, "/tmp/empty", false, true, nullptr},
        // A named directory is used as it is, even without the configuration file.
        {fs::path("/srv/Span"), "/home/ann", demos, "/srv/Span", false, false, nullptr},
        {fs::path("/tmp/empty"), "/home/ann/course", demos, "/tmp/empty", false, false, nullptr},
        {fs::path("/tmp/empty"), "/home/ann/course", {}, "/tmp/empty", false, false, nullptr},
        // A named directory that is not there, or is a file, or is empty: an error and no demo.
        {fs::path("/srv/nowhere"), "/home/ann/course", demos, "", false, false, "\"/srv/nowhere\": no such directory"},
        {fs::path("/home/ann/notes.txt"), "/home/ann", demos, "", false, false, "\"/home/ann/notes.txt\": not a directory"},
        {fs::path(""), "/home/ann", demos, "", false, false, "\"\": no such directory"},
        // A working directory that cannot be read: the demo, or no installation.
        {{}, "", demos, "/usr/local/share/vocarama/demo/ENGLISH", true, false, nullptr},
        {{}, "", {}, "", false, true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.argument ? "argument \"" + c.argument->string() + "\"" : std::string("no argument")) +
                     ", cwd " + c.cwd.string());
        const StartDirectory got = ChooseStartDirectory(c.argument, c.cwd, c.demos, tree.probe());
        EXPECT_EQ(got.dir, c.dir);
        EXPECT_EQ(got.demo, c.demo);
        EXPECT_EQ(got.none, c.none);
        if (c.errorStart) {
            EXPECT_EQ(got.error.rfind(c.errorStart, 0), 0u) << got.error;
        } else {
            EXPECT_EQ(got.error, "");
        }
    }
}

TEST(StartDirectory, ListsTheDemoBelowEachDataDirectoryThenTheInstalledOne)
{
    EXPECT_EQ(DemoEditionCandidates(
                  {"/home/ann/.local/share", "/usr/local/share/", "relative/share", "", "/usr/share", "/usr/share/"},
                  "/usr/local/bin/../share/vocarama/demo"),
              (std::vector<fs::path>{"/home/ann/.local/share/vocarama/demo/ENGLISH",
                                     "/usr/local/share/vocarama/demo/ENGLISH", "/usr/share/vocarama/demo/ENGLISH"}));
    EXPECT_EQ(DemoEditionCandidates({}, "/opt/vocarama/share/vocarama/demo"),
              (std::vector<fs::path>{"/opt/vocarama/share/vocarama/demo/ENGLISH"}));
}
