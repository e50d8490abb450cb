#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class SoundSystem;

// Loads the sound module (its libraries take a few milliseconds to load and
// to reach the server) on whatever thread calls load(), while the window
// thread goes on; system() waits for it. The first of `candidates` that
// exists is loaded, once its headers show it whole. A module that cannot be
// loaded leaves the program without sound: system() is null and problem()
// says why, naming the file.
class SoundLoader {
public:
    explicit SoundLoader(std::vector<std::filesystem::path> candidates);
    ~SoundLoader();

    SoundLoader(const SoundLoader &) = delete;
    SoundLoader &operator=(const SoundLoader &) = delete;

    // Loads the module and makes its sound system; later calls do nothing.
    void load();
    // The sound system, once load() has run (on another thread, or here
    // when none has started it); null when the module could not be loaded.
    SoundSystem *system();
    // Why there is no sound system; empty when there is one.
    std::string problem();

    // Why `module` is not a whole shared object of this computer's kind, or
    // not a regular file, completing "<module>: ..."; empty when it is one.
    // Checked from its ELF headers before it is loaded.
    static std::string moduleProblem(const std::filesystem::path &module);

    // Where the module lies: installed, at its place relative to the
    // program's directory; in a build tree, beside the program.
    static std::vector<std::filesystem::path> candidatesFor(const std::filesystem::path &programDir,
                                                            const std::filesystem::path &installedRelative,
                                                            const std::string &fileName);

private:
    std::vector<std::filesystem::path> candidates_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool started_ = false;
    bool loaded_ = false;
    std::unique_ptr<SoundSystem> system_;
    std::string problem_;
};
