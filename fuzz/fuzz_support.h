#pragma once

// What the fuzzing harnesses share. Each harness is one LLVMFuzzerTestOneInput
// that hands its input to one reader, the way the program hands it a data
// file, and checks what must hold whatever the input: no table count beyond
// its table, no value beyond its width. A broken property aborts with a
// message, which libFuzzer keeps as a finding and the replay driver reports
// as a failed test.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#define FUZZ_CHECK(condition, what)                                                                                    \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: %s (%s)\n", __FILE__, __LINE__, what, #condition);                            \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

namespace fuzz {

inline std::string_view asText(const std::uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

// A directory of this process for the files a harness writes, in memory when
// the system offers it; removed when the process ends normally.
inline const std::filesystem::path &scratchDir()
{
    struct Dir {
        std::filesystem::path path;
        Dir()
        {
            std::string pattern;
            const char *const bases[] = {"/dev/shm", std::getenv("TMPDIR"), "/tmp"};
            for (const char *base : bases) {
                if (base && ::access(base, W_OK) == 0) {
                    pattern = std::string(base) + "/vocarama-fuzz-XXXXXX";
                    break;
                }
            }
            if (pattern.empty() || !::mkdtemp(pattern.data())) {
                std::perror("vocarama fuzz: no scratch directory");
                std::abort();
            }
            path = pattern;
        }
        ~Dir()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Dir dir;
    return dir.path;
}

// Writes `bytes` to the file `name` of the scratch directory, replacing it.
inline std::filesystem::path writeScratchFile(const std::string &name, std::string_view bytes)
{
    const std::filesystem::path path = scratchDir() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::perror("vocarama fuzz: cannot write a scratch file");
        std::abort();
    }
    return path;
}

// Takes choices off the front of an input; the rest is the data.
class Choices {
public:
    Choices(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    // One byte, 0 when the input is used up.
    std::uint8_t byte()
    {
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }
    std::string_view text(std::size_t n)
    {
        n = std::min(n, size_);
        const std::string_view t = asText(data_, n);
        data_ += n;
        size_ -= n;
        return t;
    }
    std::string_view rest() { return text(size_); }
    bool empty() const { return size_ == 0; }

private:
    const std::uint8_t *data_;
    std::size_t size_;
};

} // namespace fuzz
