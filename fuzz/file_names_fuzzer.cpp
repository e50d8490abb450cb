// File names as the data write them ("alphs\Unit01\pic01", "E:\pc\...",
// "vxsymbol\WORLD2.BMP") turned into paths of this system, over a small
// installation and a data disc in drive E; and the scene file names built
// from hand-over values.
//
// Input: the names, separated by NUL bytes. The first one is also cut into
// the values a scene is handed over with.

#include "core/input_error.h"
#include "fuzz/fuzz_support.h"
#include "core/symbol_table.h"
#include "core/drive_source.h"
#include "platform/path_resolver.h"
#include "scene/scene_paths.h"

#include <fstream>

namespace {

struct Installation {
    std::filesystem::path base = fuzz::scratchDir() / "install";
    std::filesystem::path disc = fuzz::scratchDir() / "disc";
    Installation()
    {
        for (const std::filesystem::path &file :
             {base / "SceneTi", base / "dict.txt", base / "alphs/Unit01/pic01", base / "alphs/UNIT01/pic02",
              base / "ENG/Unit01/sounds/chap01.wav", base / "ENG/Unit01/pictures/scene01.bmp",
              base / "vxsymbol/world2.bmp", base / "vxsymbol/WORLD2.BMP", base / "fonts/riraduri.ttf",
              base / "jpnno1.fot", disc / "pc/English/Unit01/sounds/chap01.wav"}) {
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << "x";
        }
        // Links that stay within, and links that lead out of, the
        // installation and the disc.
        std::error_code ec;
        std::filesystem::create_directories(fuzz::scratchDir() / "outside", ec);
        std::ofstream(fuzz::scratchDir() / "outside" / "secret") << "x";
        std::filesystem::create_directory_symlink(fuzz::scratchDir() / "outside", base / "away", ec);
        std::filesystem::create_symlink(fuzz::scratchDir() / "outside" / "secret", base / "vxsymbol" / "out.bmp", ec);
        std::filesystem::create_directory_symlink(base / "alphs", base / "inner", ec);
        std::filesystem::create_symlink(fuzz::scratchDir() / "outside" / "secret", disc / "pc" / "away.wav", ec);
    }
};

class Drives : public DriveSource {
public:
    explicit Drives(std::filesystem::path disc) : disc_(std::move(disc)) {}
    std::vector<std::string> driveList() override { return {"C: [SYSTEM]", "E: [LEXIDOM]"}; }
    std::optional<std::string> volumeLabel(char letter) override
    {
        return letter == 'E' ? std::optional<std::string>("LEXIDOM") : std::nullopt;
    }
    std::optional<std::filesystem::path> rootOf(char letter) override
    {
        if (letter == 'E')
            return disc_;
        return std::nullopt;
    }

private:
    std::filesystem::path disc_;
};

bool within(const std::filesystem::path &file, const std::filesystem::path &dir)
{
    std::error_code ec;
    const std::filesystem::path f = std::filesystem::weakly_canonical(file, ec);
    const std::filesystem::path d = std::filesystem::weakly_canonical(dir, ec);
    const std::string fs = f.string(), ds = d.string();
    return fs == ds || (fs.size() > ds.size() && fs.compare(0, ds.size(), ds) == 0 && fs[ds.size()] == '/');
}

void resolveAll(const PathResolver &paths, std::string_view name, const Installation &installation)
{
    const PathResolver::Located found = paths.locate(name, 'E');
    const PathResolver::Located again = paths.locate(name, 'E');
    FUZZ_CHECK(again.path == found.path && again.outside == found.outside, "one name, two answers");
    // What is taken lies within the installation, or within the data disc.
    if (found.outside.empty())
        FUZZ_CHECK(within(found.path, installation.base) || within(found.path, installation.disc),
                   "a name leads outside and is taken");
    // resolve() refuses exactly what locate() says leads outside.
    bool refused = false;
    try {
        FUZZ_CHECK(paths.resolve(name, "SceneTi", 'E') == found.path, "resolve and locate differ");
    } catch (const InputError &) {
        refused = true;
    }
    FUZZ_CHECK(refused == !found.outside.empty(), "a refusal that locate() does not give");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const Installation installation;
    static Drives drives(installation.disc);
    static const PathResolver paths(installation.base, &drives);

    const std::string_view input = fuzz::asText(data, size);
    std::vector<std::string_view> names;
    for (std::size_t start = 0; start <= input.size() && names.size() < 8;) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        names.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    for (std::string_view name : names)
        resolveAll(paths, name, installation);

    // The first name as hand-over values: key, unit, topic and drive.
    fuzz::Choices choices(data, size);
    const bool discFound = choices.byte() & 1;
    const std::string_view langKey = choices.text(16);
    const std::string_view unitDir = choices.text(16);
    const std::string_view topicNo = choices.text(8);
    const std::string_view discDrive = choices.text(7);
    const ScenePaths scene = scenePathsFor(langKey, unitDir, topicNo, discFound, discDrive);
    FUZZ_CHECK(scene.sound.size() <= 72, "a sound file name beyond its width");
    for (std::string_view name : {std::string_view(scene.coordinates), scene.sound.view(), std::string_view(scene.picture)})
        resolveAll(paths, name, installation);
    if (const char *symbol = SymbolFileForKey(langKey.substr(0, 6)))
        resolveAll(paths, std::string("vxsymbol\\") + symbol, installation);
    return 0;
}
