#include "platform/font_registrar.h"
#include "support/pipe_writer_after.h"
#include "support/test_context.h"
#include "support/turkish_locale.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <chrono>

#include <sys/stat.h>

namespace {

// A font resource stub as the data trees carry them: binary header bytes,
// then the name (and old path) of the TrueType file it stands for.
std::string stub(const std::string &ttfName)
{
    std::string bytes("MZ\x90\x00\x03\x00\x00\x00", 8);
    bytes += std::string(40, '\0') + "FONTRES 100,96,96 : jpn1\0" + std::string(7, '\x01');
    bytes += "C:\\WINDOWS\\SYSTEM\\" + ttfName;
    bytes += std::string(5, '\0');
    return bytes;
}

std::string dejaVu()
{
    for (const char *p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        std::ifstream in(p, std::ios::binary);
        if (in)
            return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return {};
}

} // namespace

TEST(FontStub, FindsTheTrueTypeFileItNamesBesideIt)
{
    TempInstall dir;
    dir.write("jpnno1.fot", stub("JPN1.TTF"));
    dir.write("jpn1.ttf", "x");
    dir.write("katak1.fot", stub("KATAK.TTF"));
    EXPECT_EQ(trueTypeFileOfStub(dir.path() / "jpnno1.fot"), dir.path() / "jpn1.ttf");
    EXPECT_EQ(trueTypeFileOfStub(dir.path() / "katak1.fot"), std::filesystem::path()); // named file missing
    EXPECT_EQ(trueTypeFileOfStub(dir.path() / "absent.fot"), std::filesystem::path());
}

// The EngChi edition's hira1.fot names HIRA1.TTF beside hira1.ttf: found
// under a Turkish locale too.
TEST(FontStub, MatchesTheNameItCarriesByAsciiRulesWhateverTheLocale)
{
    TempInstall dir;
    dir.write("hira1.fot", stub("HIRA1.TTF"));
    dir.write("hira1.ttf", "x");
    dir.write("KATAKANA.TTF", "x");
    dir.write("katak1.fot", stub("katakana.ttf"));
    EXPECT_EQ(trueTypeFileOfStub(dir.path() / "hira1.fot"), dir.path() / "hira1.ttf");
    ENTER_TURKISH_LOCALE(turkish);
    EXPECT_EQ(trueTypeFileOfStub(dir.path() / "hira1.fot"), dir.path() / "hira1.ttf");
    EXPECT_EQ(trueTypeFileOfStub(dir.path() / "katak1.fot"), dir.path() / "KATAKANA.TTF");
}

// A stub is read in one pass, however many names ending in ".ttf" it
// carries before the one that exists: a stub at the size limit, one run of
// such names, is read well within a second. A larger stub is not read at all.
TEST(FontStub, IsReadInOnePassAndOnlyUpToItsLimit)
{
    TempInstall dir;
    dir.write("jpn1.ttf", "x");
    auto crowded = [](std::size_t size) {
        std::string bytes = stub("");
        while (bytes.size() + 16 < size)
            bytes += "x.ttf";
        bytes += "\\JPN1.TTF";
        return bytes + std::string(size - bytes.size(), '\0');
    };
    dir.write("at-limit.fot", crowded(kMaxFontStubBytes));
    dir.write("320k.fot", crowded(320 * 1024));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(trueTypeFileOfStub(dir.path() / "at-limit.fot"), dir.path() / "jpn1.ttf");
    EXPECT_EQ(trueTypeFileOfStub(dir.path() / "320k.fot"), std::filesystem::path());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    // Only regular files are read.
    ASSERT_EQ(mkfifo((dir.path() / "pipe.fot").c_str(), 0600), 0);
    EXPECT_EQ(trueTypeFileOfStub(dir.path() / "pipe.fot"), std::filesystem::path());
}

// A font is handed to the font system only when it is a whole font in a
// regular file; otherwise the registrar says why, in words that complete
// "<file>: ...". A named pipe is refused at once, the font or the file its
// stub names, and so is the file a stub names when a link takes it out of
// the installation.
TEST(QtFontRegistrar, RegistersWholeFontsAndSaysWhyNotOtherwise)
{
    const std::string font = dejaVu();
    if (font.empty())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    TempInstall dir;
    TempInstall elsewhere;
    elsewhere.write("outside.ttf", font);
    dir.write("fonts/face.ttf", font);
    dir.write("fonts/face1.fot", stub("FACE.TTF"));
    dir.write("fonts/broken.ttf", "this is not a font at all");
    dir.write("fonts/short.ttf", font.substr(0, 4096));
    dir.write("fonts/tiny.ttf", "abc");
    dir.write("fonts/lost.fot", stub("LOST.TTF"));
    dir.write("fonts/pipe1.fot", stub("PIPE.TTF"));
    ASSERT_EQ(mkfifo((dir.path() / "fonts/pipe.ttf").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((dir.path() / "fonts/fifo.ttf").c_str(), 0600), 0);
    std::filesystem::create_symlink(elsewhere.path() / "outside.ttf", dir.path() / "fonts/link.ttf");
    dir.write("fonts/link1.fot", stub("LINK.TTF"));
    QtFontRegistrar fonts(dir.path());
    const struct {
        const char *file;
        std::string problem;
    } cases[] = {
        {"face.ttf", ""},
        {"face1.fot", ""},
        {"broken.ttf", "it is not a TrueType or OpenType font"},
        {"short.ttf", "it is cut short: its table \"GPOS\" ends at byte "},
        {"tiny.ttf", "it is not a font: it holds 3 bytes"},
        {"missing.ttf", "cannot open the font: No such file or directory"},
        {"fifo.ttf", "cannot read the font: it is a named pipe, not a regular file"},
        {"lost.fot", "the font stub names \"LOST.TTF\", which is not beside it"},
        {"pipe1.fot", "the font stub names \"pipe.ttf\": cannot read the font: it is a named pipe, not a regular file"},
        {"link1.fot", "the font stub names \"link.ttf\", it leads to \"" + (elsewhere.path() / "outside.ttf").string() +
                          "\", outside the installation directory, through a symbolic link"},
        {"absent.fot", "cannot open the font stub: No such file or directory"},
    };
    PipeWriterAfter guard1(dir.path() / "fonts/pipe.ttf", std::chrono::seconds(2));
    PipeWriterAfter guard2(dir.path() / "fonts/fifo.ttf", std::chrono::seconds(2));
    for (const auto &c : cases) {
        const std::string problem = fonts.registerFontFile(dir.path() / "fonts" / c.file);
        EXPECT_EQ(problem.substr(0, c.problem.empty() ? std::string::npos : c.problem.size()), c.problem) << c.file;
    }
}
