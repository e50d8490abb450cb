// A scene's coordinates file, read as each kind of edition reads it: a plain
// one (English and foreign word blocks), a Chinese one (a third block of
// script lines) and an English-learning one (the words from the translation
// table, the file's own word lines skipped). Then what the scene window does
// with the tables, whatever the reader left in them: the markers' places,
// every region's sound list as a press, Repeat and the cycle walk it, and the
// stretch of the recording each segment covers.

#include "core/capacities.h"
#include "context/edition.h"
#include "core/input_error.h"
#include "core/text_input.h"
#include "fuzz/fuzz_support.h"
#include "mainwindow/trans_reader.h"
#include "core/word_grid.h"
#include "scene/coords_reader.h"
#include "scene/cycle_order.h"
#include "scene/marker_placement.h"
#include "context/scene_tables.h"
#include "scene/sound_list.h"

#include <array>
#include <climits>

namespace {

// A translation table of two topics for the English-learning edition.
struct Table {
    WordGrid grid;
    std::array<int, kMaxSections + 1> sectionStart{};
    Table()
    {
        const std::string dict = "1\r\nheader\r\n"
                                 "\"A\",\"sofa\",\"sof\xE1\",\"canap\xE9\",\"Sofa\"\r\n"
                                 "\"A\",\"lamp\",\"l\xE1mpara\",\"lampe\",\"Lampe\"\r\n"
                                 "\"B\",\"door\",\"puerta\",\"porte\",\"T\xFCr\"\r\n"
                                 "\"B\",\"clock\",\"reloj\",\"horloge\",\"Uhr\"\r\n";
        ReadTrans(TextInput::fromText(dict, "dict.txt"), grid, sectionStart);
    }
};

void useTables(SceneTables &scene)
{
    FUZZ_CHECK(scene.SceneWordCount >= 0 && scene.SceneWordCount <= kMaxRegions, "regions beyond the tables");
    FUZZ_CHECK(scene.SceneSoundCount >= 0 && scene.SceneSoundCount <= kMaxSegments, "segments beyond the tables");
    for (int r = 1; r <= scene.SceneWordCount; ++r) {
        PlaceMarker(scene.RegionPos[r].X, scene.RegionPos[r].Y, 622, 443);
        const SoundList &list = scene.RegionSounds[r];
        const SoundListWalk walk = walkWholeList(list);
        for (const SoundListStep &step : walk.plays) {
            FUZZ_CHECK(step.segment != kSoundListEnd && step.segment != kSoundListMarker, "a walk plays no mark");
            for (int length : {0, 50000, INT_MAX})
                segmentRange(scene.SegmentEnds, step.segment, length);
        }
        // A press and its follow-up ticks, until the list ends.
        SoundListStep step = firstSound(list);
        for (int tick = 0; tick < kLastSoundListPos + 2 && step.segment != kSoundListEnd; ++tick)
            step = nextSound(list, step.position);
        FUZZ_CHECK(step.segment == kSoundListEnd, "a press that never ends");
    }
    int region = kFirstCycleRegion;
    for (int n = 0; n <= scene.SceneWordCount; ++n) {
        const std::optional<CycleStep> step = cycleStep(region, scene.SceneWordCount);
        if (!step)
            break;
        FUZZ_CHECK(step->region >= 1 && step->region <= scene.SceneWordCount, "a cycle step outside the scene");
        region = step->next;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const Table table;
    const TextInput file = TextInput::fromText(std::string(fuzz::asText(data, size)), "alphs\\Unit01\\pic01");

    // A plain, a Chinese and an English-learning edition, as the scene window
    // asks for their words.
    for (const char *langKey : {"Span", "CHINESE", "ENG"}) {
        const SceneWordSource words =
            SceneWordSource::of(Edition::of(langKey, ""), table.grid, table.sectionStart, 2, 1);
        SceneTables scene;
        try {
            ReadCoords(file, words, scene);
        } catch (const InputError &) {
            // What was read before the error stays in the tables.
        }
        useTables(scene);
    }
    return 0;
}
