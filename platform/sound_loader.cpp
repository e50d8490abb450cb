#include "platform/sound_loader.h"

#include "platform/sound_system.h"

#include "core/data_file.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstring>
#include <exception>
#include <system_error>
#include <vector>

namespace {

// The machine this program was built for, as ELF headers name it.
constexpr int kThisMachine =
#if defined(__x86_64__)
    EM_X86_64;
#elif defined(__aarch64__)
    EM_AARCH64;
#elif defined(__i386__)
    EM_386;
#elif defined(__arm__)
    EM_ARM;
#elif defined(__riscv)
    EM_RISCV;
#elif defined(__powerpc64__)
    EM_PPC64;
#elif defined(__s390x__)
    EM_S390;
#else
    EM_NONE; // not checked
#endif

std::string bytes(std::uint64_t n)
{
    return std::to_string(n) + " bytes";
}

} // namespace

std::string SoundLoader::moduleProblem(const std::filesystem::path &module)
{
    // A named pipe would hold the loader in its open; a shared object cut
    // short kills the program with a bus error when the loader touches the
    // pages that are not there. Both are refused before it is loaded.
    DataFile in(module, "sound module");
    if (!in.isOpen())
        return in.problem();
    const std::uint64_t size = in.size();
    ElfW(Ehdr) header{};
    if (size < sizeof header || !in.readAt(0, &header, sizeof header))
        return "it is no shared object: it holds " + bytes(size) + ", less than an ELF header";
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return "it is no shared object: it has no ELF header";
    const bool sameData = header.e_ident[EI_DATA] == (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB);
    const bool sameClass = header.e_ident[EI_CLASS] == (sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32);
    if (!sameData || !sameClass || (kThisMachine != EM_NONE && header.e_machine != kThisMachine))
        return "it is a shared object for another kind of computer";
    if (header.e_type != ET_DYN)
        return "it is no shared object: it is an ELF file of another type";
    if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0)
        return "it is damaged: its program headers are not of this computer's kind";
    const std::uint64_t headersEnd = std::uint64_t(header.e_phoff) + std::uint64_t(header.e_phnum) * sizeof(ElfW(Phdr));
    if (headersEnd > size)
        return "it is cut short: its program headers end at byte " + std::to_string(headersEnd) + ", beyond its " +
               bytes(size);
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!in.readAt(header.e_phoff, segments.data(), segments.size() * sizeof(ElfW(Phdr))))
        return in.problem();
    for (const ElfW(Phdr) &segment : segments) {
        const std::uint64_t end = std::uint64_t(segment.p_offset) + segment.p_filesz;
        if (segment.p_type != PT_NULL && end > size)
            return "it is cut short: a segment ends at byte " + std::to_string(end) + ", beyond its " + bytes(size);
    }
    // The section headers stand at the end of the file: a copy that stops
    // anywhere before its end has lost them.
    if (header.e_shoff != 0) {
        const std::uint64_t sectionsEnd =
            std::uint64_t(header.e_shoff) + std::uint64_t(header.e_shnum) * header.e_shentsize;
        if (sectionsEnd > size)
            return "it is cut short: its section headers end at byte " + std::to_string(sectionsEnd) +
                   ", beyond its " + bytes(size);
    }
    return {};
}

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
    } else if (const std::string damaged = moduleProblem(module); !damaged.empty()) {
        problem = "cannot load the sound module \"" + module.string() + "\": " + damaged;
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
