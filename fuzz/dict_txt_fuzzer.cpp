// The translation table, dict.txt, and what the scene window takes from it:
// the words of every topic in every translation.

#include "core/capacities.h"
#include "core/input_error.h"
#include "core/text_input.h"
#include "fuzz/fuzz_support.h"
#include "mainwindow/trans_reader.h"
#include "core/word_grid.h"
#include "context/scene_tables.h"
#include "scene/words_from_grid.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    WordGrid grid;
    std::array<int, kMaxSections + 1> sectionStart{};
    try {
        ReadTrans(TextInput::fromText(std::string(fuzz::asText(data, size)), "dict.txt"), grid, sectionStart);
    } catch (const InputError &) {
        // What was read before the error stays in effect.
    }
    // Groups start in file order, each at or after the one before.
    for (int g = 2; g <= kMaxSections && sectionStart[g] != 0; ++g)
        FUZZ_CHECK(sectionStart[g] >= sectionStart[g - 1], "groups out of order");

    // A scene of as many words as the tables hold, from every topic, each
    // in one of the translations (none, the three, and one beyond them).
    SceneTables scene;
    scene.SceneWordCount = kMaxRegions;
    for (int topic = 0; topic <= kMaxSections + 1; ++topic)
        WordsFromGrid(grid, sectionStart, topic, topic % 5, scene);
    return 0;
}
