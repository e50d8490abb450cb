#include "platform/sound_loader.h"

#include "platform/sound_system.h"

#include <dlfcn.h>

#include <exception>
#include <system_error>

SoundLoader::SoundLoader(std::vector<std::filesystem::path> candidates) : candidates_(std::move(candidates)) {}

// The module stays loaded for the rest of the run: the players it made
// live until their windows go, and its code with them.
SoundLoader::~SoundLoader() = default;

std::vector<std::filesystem::path> SoundLoader::candidatesFor(const std::filesystem::path &programDir,
                                                              const std::filesystem::path &installedRelative,
                                                              const std::string &fileName)
{
    return {(programDir / installedRelative).lexically_normal(), programDir / fileName};
}

void SoundLoader::load()
{
    {
        std::lock_guard lock(mutex_);
        if (started_)
            return;
        started_ = true;
    }
    std::unique_ptr<SoundSystem> made;
    std::string problem;
    std::filesystem::path module;
    for (const std::filesystem::path &candidate : candidates_) {
        std::error_code ec;
        if (std::filesystem::exists(candidate, ec)) {
            module = candidate;
            break;
        }
    }
    if (module.empty()) {
        problem = "the sound module is missing: looked for";
        for (const std::filesystem::path &candidate : candidates_)
            problem += " \"" + candidate.string() + "\"";
    } else if (void *library = dlopen(module.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
        // Global, so that a program that watches the sound calls (the
        // benchmarks) sees the libraries the module brought.
        using Open = SoundSystem *(*)();
        if (auto open = reinterpret_cast<Open>(dlsym(library, kSoundSystemEntry))) {
            try {
                made.reset(open());
                if (!made)
                    problem = "the sound module \"" + module.string() + "\" could not start";
            } catch (const std::exception &error) {
                problem = "the sound module \"" + module.string() + "\" could not start: " + error.what();
            }
        } else {
            problem = "\"" + module.string() + "\" is no sound module of this program (it has no " +
                      kSoundSystemEntry + ")";
        }
    } else {
        const char *why = dlerror();
        problem = "cannot load the sound module \"" + module.string() + "\": " + (why ? why : "unknown error");
    }
    std::lock_guard lock(mutex_);
    system_ = std::move(made);
    problem_ = std::move(problem);
    loaded_ = true;
    done_.notify_all();
}

SoundSystem *SoundLoader::system()
{
    load();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return loaded_; });
    return system_.get();
}

std::string SoundLoader::problem()
{
    system();
    std::lock_guard lock(mutex_);
    return problem_;
}
