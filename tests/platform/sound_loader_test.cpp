#include "core/media_player.h"
#include "platform/sound_loader.h"
#include "platform/sound_system.h"
#include "support/pipe_writer_after.h"
#include "support/temp_install.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

#include <sys/stat.h>

TEST(SoundLoader, WithoutAUsableModuleTheProgramRunsSilentAndSaysWhy)
{
    TempInstall dir;
    dir.write("not-a-module.so", "this is no shared object");
    const struct {
        const char *what;
        std::vector<std::filesystem::path> candidates;
        std::string problem;
    } cases[] = {
        {"nothing there", {dir.path() / "a.so", dir.path() / "b.so"},
         "the sound module is missing: looked for \"" + (dir.path() / "a.so").string() + "\" \"" +
             (dir.path() / "b.so").string() + "\""},
        {"a file that is no module", {dir.path() / "a.so", dir.path() / "not-a-module.so"},
         "cannot load the sound module \"" + (dir.path() / "not-a-module.so").string() + "\": "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SoundLoader loader(c.candidates);
        EXPECT_EQ(loader.system(), nullptr);
        EXPECT_EQ(loader.problem().substr(0, c.problem.size()), c.problem);
    }
}

TEST(SoundLoader, TheModuleLoadedOnAnotherThreadServesTheWindowThread)
{
    // The program's own module, as the program finds it: the first
    // candidate that exists.
    TempInstall dir;
    SoundLoader loader({dir.path() / "missing.so", VOCARAMA_SOUND_MODULE});
    std::thread other([&] { loader.load(); });
    SoundSystem *system = loader.system();
    other.join();
    ASSERT_NE(system, nullptr) << loader.problem();
    EXPECT_EQ(loader.problem(), "");
    EXPECT_EQ(loader.system(), system);
    // Its players are made on the asking thread.
    EXPECT_NE(system->makeMediaPlayer(), nullptr);
}

// A module cut short (a full disc, an interrupted copy) made the loader die
// with a bus error as it touched the missing pages; a named pipe held it in
// its open. Both are refused from the file itself, and the program runs
// silent as without a module.
TEST(SoundLoader, ADamagedModuleOrANamedPipeIsRefusedBeforeItIsLoaded)
{
    TempInstall dir;
    std::ifstream real(VOCARAMA_SOUND_MODULE, std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(real), std::istreambuf_iterator<char>()};
    ASSERT_GT(whole.size(), 64u * 1024);
    std::vector<std::pair<std::string, std::size_t>> cuts;
    for (std::size_t kib : {1, 4, 16, 64})
        cuts.emplace_back("cut-" + std::to_string(kib) + "k.so", kib * 1024);
    cuts.emplace_back("cut-last-byte.so", whole.size() - 1);
    cuts.emplace_back("cut-header.so", 40);
    for (const auto &[name, size] : cuts) {
        SCOPED_TRACE(name);
        dir.write(name, whole.substr(0, size));
        const std::filesystem::path module = dir.path() / name;
        SoundLoader loader({module});
        EXPECT_EQ(loader.system(), nullptr);
        const std::string expected = "cannot load the sound module \"" + module.string() + "\": " +
                                     (size < 64 ? "it is no shared object: it holds 40 bytes, less than an ELF header"
                                                : "it is cut short: ");
        EXPECT_EQ(loader.problem().substr(0, expected.size()), expected);
    }
    const std::filesystem::path fifo = dir.path() / "pipe.so";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    PipeWriterAfter guard(fifo, std::chrono::seconds(2));
    SoundLoader loader({fifo});
    EXPECT_EQ(loader.system(), nullptr);
    EXPECT_EQ(loader.problem(), "cannot load the sound module \"" + fifo.string() +
                                    "\": cannot read the sound module: it is a named pipe, not a regular file");
    // The program's own module is whole.
    EXPECT_EQ(SoundLoader::moduleProblem(VOCARAMA_SOUND_MODULE), "");
}

TEST(SoundLoader, AnInstalledProgramLooksBesideItselfLast)
{
    const auto candidates =
        SoundLoader::candidatesFor("/usr/bin", "../lib/vocarama/vocarama-sound.so", "vocarama-sound.so");
    EXPECT_EQ(candidates, (std::vector<std::filesystem::path>{"/usr/lib/vocarama/vocarama-sound.so",
                                                              "/usr/bin/vocarama-sound.so"}));
}
