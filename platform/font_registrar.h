#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// Registers a font file for this run of the program.
class FontRegistrar {
public:
    virtual ~FontRegistrar() = default;
    // Empty when the font could be registered, otherwise why not, as a text
    // that completes "<file>: ..." ("cannot open the font: No such file or
    // directory"). A ".fot" resource stub is followed to the TrueType file it
    // names.
    virtual std::string registerFontFile(const std::filesystem::path &file) = 0;
};

// Registration with Qt's font database (QFontDatabase::addApplicationFont).
// Only a regular file is handed over (a named pipe would hold the program in
// the font system's open), and only one whose tables all lie within it: a
// font cut short is refused, not left to fail where its glyphs are drawn.
// The file a stub names is taken only when it lies, links resolved, within
// `confinedTo` (when that is given).
class QtFontRegistrar : public FontRegistrar {
public:
    explicit QtFontRegistrar(std::filesystem::path confinedTo = {}) : confinedTo_(std::move(confinedTo)) {}
    std::string registerFontFile(const std::filesystem::path &file) override;

private:
    std::filesystem::path confinedTo_;
};

// Why `font` cannot be a TrueType or OpenType font (or collection) whole:
// not a regular file, too short, of another kind, or with a table that ends
// beyond the file. Empty when it can.
std::string fontFileProblem(const std::filesystem::path &font);

// The largest ".fot" stub read: real ones hold one to four kilobytes.
inline constexpr std::size_t kMaxFontStubBytes = 64 * 1024;

// The TrueType file that a ".fot" stub names, looked up beside the stub
// (case-insensitively). Empty when the stub names none that exists, and when
// it is not a regular file of at most kMaxFontStubBytes; then `problem`, when
// given, says which (completing "<stub>: ...").
std::filesystem::path trueTypeFileOfStub(const std::filesystem::path &stub, std::string *problem = nullptr);
