#include "core/input_error.h"
#include "platform/path_resolver.h"
#include "support/test_context.h"
#include "support/turkish_locale.h"

#include <gtest/gtest.h>

TEST(PathResolver, MatchesComponentsWithoutRegardToCase)
{
    TempInstall dir;
    dir.write("vxsymbol/World2.bmp", "x");
    dir.write("alphs/Unit02/pic07", "x");
    dir.write("RUSSIAN/unit02/Pictures/scene07.BMP", "x");
    const PathResolver paths(dir.path());
    struct Case {
        const char *name, *expected;
    } cases[] = {
        {"vxsymbol\\world2.BMP", "vxsymbol/World2.bmp"},
        {"alphs\\Unit02\\pic07", "alphs/Unit02/pic07"},
        {"ALPHS/unit02/PIC07", "alphs/Unit02/pic07"},
        {"RUSSIAN\\Unit02\\pictures\\scene07.bmp", "RUSSIAN/unit02/Pictures/scene07.BMP"},
        // What does not exist keeps the name as written, below what does.
        {"alphs\\Unit09\\pic01", "alphs/Unit09/pic01"},
        {"SceneTi", "SceneTi"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(paths.resolve(c.name), dir.path() / c.expected) << c.name;
}

TEST(PathResolver, PrefersTheExactNameWhenSeveralMatch)
{
    TempInstall dir;
    dir.write("Sounds/a.wav", "1");
    dir.write("sounds/a.wav", "2");
    const PathResolver paths(dir.path());
    EXPECT_EQ(paths.resolve("sounds\\a.wav"), dir.path() / "sounds/a.wav");
    EXPECT_EQ(paths.resolve("SOUNDS\\a.wav"), dir.path() / "Sounds/a.wav"); // first in name order
}

TEST(PathResolver, TheDataDiscsDriveLetterResolvesBelowItsRoot)
{
    TempInstall disc;
    disc.write("pc/RUSSIAN/Unit02/sounds/chap07.wav", "x");
    FakeDrives drives;
    drives.roots['E'] = disc.path();
    drives.roots['C'] = "/";
    const PathResolver paths("/somewhere/else", &drives);
    EXPECT_EQ(paths.resolve("E:\\pc\\RUSSIAN\\Unit02\\sounds\\CHAP07.WAV", "SceneTi", 'E'),
              disc.path() / "pc/RUSSIAN/Unit02/sounds/chap07.wav");
    EXPECT_EQ(paths.resolve("e:\\PC\\russian\\unit02\\SOUNDS\\chap07.wav", "SceneTi", 'E'),
              disc.path() / "pc/RUSSIAN/Unit02/sounds/chap07.wav");
    // A data disc the computer does not have leads nowhere.
    EXPECT_FALSE(std::filesystem::exists(paths.resolve("Q:\\pc\\x", "SceneTi", 'Q')));
}

// Under a Turkish locale the C library lowers 'I' to 'I': a lookup that
// folds by the locale's rules finds neither an installation copied from a
// disc in upper case nor a lower-case file asked for in upper case.
TEST(PathResolver, FoldsNamesByAsciiRulesWhateverTheLocale)
{
    TempInstall dir;
    dir.write("SCENETI", "x");
    dir.write("VXSYMBOL/LIVING2.BMP", "x");
    dir.write("fonts/riraduri.ttf", "x");
    dir.write("ENG/UNIT01/PICTURES/scene01.bmp", "x");
    const PathResolver paths(dir.path());
    struct Case {
        const char *name, *expected;
    } cases[] = {
        {"SceneTi", "SCENETI"},
        {"vxsymbol\\living2.bmp", "VXSYMBOL/LIVING2.BMP"},
        {"FONTS/RIRADURI.TTF", "fonts/riraduri.ttf"},
        {"eng\\Unit01\\pictures\\SCENE01.BMP", "ENG/UNIT01/PICTURES/scene01.bmp"},
    };
    auto check = [&] {
        for (const auto &c : cases)
            EXPECT_EQ(paths.resolve(c.name), dir.path() / c.expected) << c.name;
    };
    check();
    ENTER_TURKISH_LOCALE(turkish);
    check();
    // A drive letter i is drive I, as in any other locale.
    TempInstall disc;
    disc.write("pc/x.wav", "x");
    FakeDrives drives;
    drives.roots['I'] = disc.path();
    const PathResolver onDisc(dir.path(), &drives);
    EXPECT_EQ(onDisc.resolve("i:\\PC\\X.WAV", "SceneTi", 'I'), disc.path() / "pc/x.wav");
}

// A data name stays within the installation directory, or the data disc's
// root for the disc's names: whatever leads elsewhere is refused, naming the
// file that named it, before anything is opened.
TEST(PathResolver, RefusesNamesThatLeadOutsideTheInstallation)
{
    TempInstall dir;
    TempInstall disc;
    TempInstall elsewhere;
    dir.write("words/english.txt", "x");
    dir.write("dict.txt", "x");
    disc.write("pc/x.wav", "x");
    elsewhere.write("secret.txt", "x");
    std::filesystem::create_symlink(elsewhere.path() / "secret.txt", dir.path() / "words/link.txt");
    std::filesystem::create_symlink(elsewhere.path(), dir.path() / "away");
    std::filesystem::create_symlink(dir.path() / "dict.txt", dir.path() / "words/inside.txt");
    std::filesystem::create_symlink(elsewhere.path() / "secret.txt", disc.path() / "pc/link.wav");
    FakeDrives drives;
    drives.roots['E'] = disc.path();
    drives.roots['C'] = "/";
    const PathResolver paths(dir.path(), &drives);
    const struct {
        const char *name;
        std::string refusal; // empty: resolves to `inside`
        const char *inside;
    } cases[] = {
        {"words\\english.txt", "", "words/english.txt"},
        {"words\\..\\dict.txt", "", "dict.txt"},
        {".\\words\\.\\INSIDE.TXT", "", "words/inside.txt"},
        {"..\\..\\..\\etc\\passwd", "\"..\" leads out of the installation directory", nullptr},
        {"words\\..\\..\\dict.txt", "\"..\" leads out of the installation directory", nullptr},
        {"/etc/passwd", "it is an absolute path, outside the installation directory", nullptr},
        {"\\etc\\passwd", "it is an absolute path, outside the installation directory", nullptr},
        {"C:\\etc\\passwd", "it names drive C:, which is not the data disc", nullptr},
        {"words\\link.txt",
         "it leads to \"" + (elsewhere.path() / "secret.txt").string() +
             "\", outside the installation directory, through a symbolic link",
         nullptr},
        {"AWAY\\secret.txt",
         "it leads to \"" + (elsewhere.path() / "secret.txt").string() +
             "\", outside the installation directory, through a symbolic link",
         nullptr},
        {"E:\\pc\\..\\..\\x", "\"..\" leads out of the data disc", nullptr},
        {"E:\\pc\\link.wav",
         "it leads to \"" + (elsewhere.path() / "secret.txt").string() +
             "\", outside the data disc, through a symbolic link",
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refusal.empty()) {
            EXPECT_EQ(paths.resolve(c.name, "SceneTi", 'E'), dir.path() / c.inside);
            continue;
        }
        try {
            paths.resolve(c.name, "SceneTi", 'E');
            ADD_FAILURE() << "not refused";
        } catch (const InputError &e) {
            EXPECT_EQ(std::string(e.what()),
                      "SceneTi: the file name \"" + std::string(c.name) + "\" is refused: " + c.refusal);
        }
    }
    // Without a data disc in use, no drive letter is taken.
    EXPECT_THROW(paths.resolve("E:\\pc\\x.wav"), InputError);
    EXPECT_EQ(paths.resolve("E:\\pc\\x.wav", "SceneTi", 'e'), disc.path() / "pc/x.wav");
}
