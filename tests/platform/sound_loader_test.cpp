#include "core/media_player.h"
#include "platform/sound_loader.h"
#include "platform/sound_system.h"
#include "support/temp_install.h"

#include <gtest/gtest.h>

#include <thread>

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

TEST(SoundLoader, AnInstalledProgramLooksBesideItselfLast)
{
    const auto candidates =
        SoundLoader::candidatesFor("/usr/bin", "../lib/vocarama/vocarama-sound.so", "vocarama-sound.so");
    EXPECT_EQ(candidates, (std::vector<std::filesystem::path>{"/usr/lib/vocarama/vocarama-sound.so",
                                                              "/usr/bin/vocarama-sound.so"}));
}
