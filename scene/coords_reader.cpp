#include "scene/coords_reader.h"

#include "core/whole_number.h"

#include "context/edition.h"
#include "core/input_error.h"
#include "core/text_input.h"
#include "context/scene_tables.h"
#include "scene/words_from_grid.h"

#include <charconv>
#include <string>
#include <string_view>

namespace {

// A count of the first line: 0 up to the table's capacity.
int readCount(TextInput &in, int max, const std::string &what)
{
    const int value = in.ReadInt();
    if (value < 0)
        in.fail("expected a number of " + what + " of 0 or more, found " + std::to_string(value));
    in.CheckCount(value, max, what);
    return value;
}

// The file's lines by number (0 = the first line), read in increasing order.
class NumberedLines {
public:
    explicit NumberedLines(TextInput lines) : lines_(std::move(lines)) {}

    // Line `index`; a line the file does not have is an error that names it
    // and the `what` it should have held.
    std::string at(int index, const std::string &what)
    {
        while (index >= 0 && lines_.line() - 1 < index && lines_.hasLine())
            lines_.NextLine();
        if (index < 0 || !lines_.hasLine())
            throw InputError(lines_.name(), index + 1,
                             "expected " + what + ", found the end of the file");
        return lines_.ReadText(std::string::npos);
    }

    [[noreturn]] void fail(int index, const std::string &what) const
    {
        throw InputError(lines_.name(), index + 1, what);
    }

private:
    TextInput lines_;
};

// A segment-end line: leading blanks, an optional sign, then digits up to the
// end of the line.
int segmentEnd(NumberedLines &lines, int index, int segment)
{
    const std::string what = "the end of sound segment " + std::to_string(segment) + " as a whole number";
    const std::string text = lines.at(index, what);
    std::string_view digits(text);
    while (!digits.empty() && digits.front() == ' ')
        digits.remove_prefix(1);
    const WholeNumber number = parseWholeNumber(digits);
    if (!number.ok)
        lines.fail(index, "expected " + what + ", found " + (digits.empty() && !text.empty() ? "\"" + text + "\"" : number.found));
    return number.value;
}

} // namespace

SceneWordSource SceneWordSource::of(const Edition &edition, const WordGrid &grid,
                                    const std::array<int, kMaxSections + 1> &sectionStart, int topic, int transLang)
{
    SceneWordSource source;
    if (edition.learnsEnglish()) {
        source.grid = &grid;
        source.sectionStart = &sectionStart;
        source.topic = topic;
        source.transLang = transLang;
    }
    source.scriptBlock = edition.hasScriptBlock();
    return source;
}

void ReadCoords(const TextInput &in, const SceneWordSource &words, SceneTables &scene)
{
    TextInput numbers = in;
    NumberedLines lines(in);

    // The numbers: counts, sound lists, positions.
    const int regions = readCount(numbers, kMaxRegions, "regions");
    scene.SceneWordCount = regions;
    const int segments = readCount(numbers, kMaxSegments, "sound segments");
    scene.SceneSoundCount = segments;

    for (int r = 1; r <= regions; ++r) {
        auto &list = scene.RegionSounds[r];
        for (int i = 1;; ++i) {
            const int sound = numbers.ReadInt();
            if (sound != 0 && i > kMaxSoundsPerRegion)
                numbers.fail("expected at most " + std::to_string(kMaxSoundsPerRegion) +
                             " sound segments for region " + std::to_string(r) +
                             " and then 0, found one more: " + std::to_string(sound));
            list[i] = sound;
            if (sound == 0)
                break;
        }
    }
    for (int r = 1; r <= regions; ++r) {
        scene.RegionPos[r].X = numbers.ReadInt();
        scene.RegionPos[r].Y = numbers.ReadInt();
    }

    // The lines: w is the last line of the numbers, five regions per line.
    int w = 2 * (regions / 5) + (regions % 5 > 0 ? 2 : 0);
    auto wordLines = [&](auto &table, const char *kind) {
        for (int r = 1; r <= regions; ++r) {
            ++w;
            table[r] = lines.at(w, std::string("the ") + kind + " word of region " + std::to_string(r));
        }
    };
    if (words.grid && words.sectionStart) {
        // The file's own word lines are not used: the words come from the
        // translation table.
        WordsFromGrid(*words.grid, *words.sectionStart, words.topic, words.transLang, scene);
        w += 4 * regions;
    } else {
        wordLines(scene.SceneEnglish, "English");
        wordLines(scene.SceneForeign, "foreign");
        if (words.scriptBlock)
            wordLines(scene.SceneScript, "script");
    }

    for (int s = 1; s <= segments; ++s) {
        ++w;
        scene.SegmentEnds[s] = segmentEnd(lines, w, s);
    }
}
