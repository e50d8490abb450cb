// The configuration file, SceneTi, in both of its modes (the mode follows
// from the language key the file holds) and with the data-disc search: each
// input is read once on a computer without the disc and once with it in
// drive E. Then what the rest of the program takes from it: the edition the
// keys decide, every menu item's command and the files of the scene it hands
// over.

#include "core/capacities.h"
#include "context/config_reader.h"
#include "context/edition.h"
#include "core/input_error.h"
#include "context/shared_state.h"
#include "core/text_input.h"
#include "fuzz/fuzz_support.h"
#include "mainwindow/menu_command.h"
#include "core/drive_source.h"
#include "scene/scene_paths.h"

namespace {

class Drives : public DriveSource {
public:
    explicit Drives(bool withDisc) : withDisc_(withDisc) {}
    std::vector<std::string> driveList() override
    {
        return {"A:", "C: [SYSTEM]", "D: []", withDisc_ ? "E: [LEXIDOM]" : "E: [MUSIC]", "F: \\\\server\\share",
                "G: no volume label"};
    }
    std::optional<std::string> volumeLabel(char letter) override
    {
        switch (letter) {
        case 'C':
            return "SYSTEM";
        case 'E':
            return withDisc_ ? "LEXIDOM" : "MUSIC";
        default:
            return std::nullopt;
        }
    }
    std::optional<std::filesystem::path> rootOf(char) override { return std::nullopt; }

private:
    bool withDisc_;
};

void checkCounts(const Vx1Basic &b)
{
    FUZZ_CHECK(b.TopicCaptionCount <= kMaxTopicCaptions, "topic captions beyond their table");
    FUZZ_CHECK(b.DictListCount <= kMaxDictLists, "dictionary lists beyond their table");
    FUZZ_CHECK(b.FontCount <= kMaxFonts, "font files beyond their table");
    FUZZ_CHECK(b.MenuCount <= kMaxMenus, "menus beyond their table");
    FUZZ_CHECK(b.InterfaceLangCount <= kMaxCaptionSets, "interface languages beyond their table");
    for (int m = 1; m <= kMaxMenus; ++m)
        FUZZ_CHECK(b.MenuEntryCounts[m] <= kMaxMenuEntriesML, "menu entries beyond their table");
    FUZZ_CHECK(b.MenuKeyLang >= 0 && b.MenuKeyLang <= kMaxCaptionSets, "menu caption language beyond its table");
    FUZZ_CHECK(b.InterfaceLang >= 0 && b.InterfaceLang <= kMaxCaptionSets, "interface language beyond its table");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const TextInput file = TextInput::fromText(std::string(fuzz::asText(data, size)), "SceneTi");
    for (bool withDisc : {false, true}) {
        Drives drives(withDisc);
        Vx1Basic basic;
        try {
            ReadConfig(file, &drives, basic);
        } catch (const InputError &) {
            // What was read before the error stays in effect.
        }
        checkCounts(basic);
        FUZZ_CHECK(!basic.DiscFound || withDisc, "a data disc found where there is none");

        const Edition edition = Edition::of(basic.LangKey, basic.SecondLang);
        const MenuEdition menus{edition.multiLanguage(), edition.quitsAtSecondItem()};
        for (int tag = 0; tag <= 10 * (kMaxMenus + 1); ++tag) {
            const MenuCommand command = decodeMenuTag(tag, menus, basic);
            if (command.scene) {
                const ScenePaths paths = scenePathsFor(basic.LangKey, command.scene->unitDir, command.scene->topicNo,
                                                       basic.DiscFound, basic.DiscDrive);
                FUZZ_CHECK(paths.sound.size() <= 72, "a sound file name beyond its width");
            }
        }
    }
    return 0;
}
