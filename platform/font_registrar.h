#pragma once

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

// The TrueType file that a ".fot" stub names, looked up beside the stub
// (case-insensitively). Empty when the stub names none that exists.
std::filesystem::path trueTypeFileOfStub(const std::filesystem::path &stub);
