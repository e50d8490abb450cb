// A ".fot" font stub and the TrueType file it names, looked up beside it
// among a few font files. The answer must be what a plain reading of the stub
// gives: the first name, in the order they stand, of a file that exists.

#include "fuzz/fuzz_support.h"
#include "platform/font_registrar.h"

#include <fstream>

namespace {

const char *const kFonts[] = {"jpn1.ttf", "Face.TTF", "hira1.TTF", "a.ttf"};

struct FontDir {
    std::filesystem::path path = fuzz::scratchDir() / "fonts";
    FontDir()
    {
        std::filesystem::create_directories(path);
        for (const char *font : kFonts)
            std::ofstream(path / font) << "x";
    }
};

// File names fold by ASCII rules, whatever the locale.
std::string lower(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool nameChar(unsigned char c)
{
    return c >= 0x21 && c < 0x7F && c != '"' && c != '*' && c != '?' && c != '<' && c != '>' && c != '|';
}

// Each ".ttf" in turn, the run of name characters before it, its last
// component; the first that names one of the fonts.
std::string expectedFont(std::string_view bytes)
{
    if (bytes.size() > kMaxFontStubBytes)
        return {};
    const std::string low = lower(bytes);
    for (std::size_t pos = low.find(".ttf"); pos != std::string::npos; pos = low.find(".ttf", pos + 4)) {
        std::size_t start = pos;
        while (start > 0 && nameChar(static_cast<unsigned char>(bytes[start - 1])))
            --start;
        std::string name(bytes.substr(start, pos + 4 - start));
        const std::size_t slash = name.find_last_of("\\/:");
        if (slash != std::string::npos)
            name = name.substr(slash + 1);
        if (name.size() <= 4 || name.size() > 255)
            continue;
        for (const char *font : kFonts)
            if (lower(font) == lower(name))
                return font;
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const FontDir fonts;
    const std::string_view bytes = fuzz::asText(data, size);
    const std::filesystem::path stub = fonts.path / "stub.fot";
    std::ofstream(stub, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    std::string problem;
    const std::filesystem::path found = trueTypeFileOfStub(stub, &problem);
    const std::string expected = expectedFont(bytes);
    FUZZ_CHECK(found == (expected.empty() ? std::filesystem::path() : fonts.path / expected),
               "a stub read otherwise than it names its font");
    FUZZ_CHECK(found.empty() != problem.empty(), "a stub found no font and says nothing, or found one and complains");

    // The same bytes as a font file: the check of its table directory reads
    // only within the file and answers the same each time.
    const std::filesystem::path font = fuzz::writeScratchFile("font.ttf", bytes);
    const std::string fontProblem = fontFileProblem(font);
    FUZZ_CHECK(fontFileProblem(font) == fontProblem, "one font, two answers");
    FUZZ_CHECK(size >= 12 || !fontProblem.empty(), "a font of fewer than 12 bytes taken");
    return 0;
}
