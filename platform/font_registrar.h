#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// Registers a font file for this run of the program.
class FontRegistrar {
public:
    virtual ~FontRegistrar() = default;
    // True when the font could be registered. A ".fot" resource stub is
    // followed to the TrueType file it names.
    virtual bool registerFontFile(const std::filesystem::path &file) = 0;
};

// Registration with Qt's font database (QFontDatabase::addApplicationFont).
class QtFontRegistrar : public FontRegistrar {
public:
    bool registerFontFile(const std::filesystem::path &file) override;
};

// The largest ".fot" stub read: real ones hold one to four kilobytes.
inline constexpr std::size_t kMaxFontStubBytes = 64 * 1024;

// The TrueType file that a ".fot" stub names, looked up beside the stub
// (case-insensitively). Empty when the stub names none that exists, and when
// it is not a regular file of at most kMaxFontStubBytes.
std::filesystem::path trueTypeFileOfStub(const std::filesystem::path &stub);
