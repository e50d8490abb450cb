/*
 * Copies one topic's words from the word grid into the scene's English slots and, when a
 * translation is chosen, its foreign slots. Both read through one lambda, which yields empty text
 * for every cell of an unknown topic.
 */
#include "scene/words_from_grid.h"

#include "core/word_grid.h"
#include "context/scene_tables.h"

#include <algorithm>
#include <string_view>

void WordsFromGrid(const WordGrid &grid, const std::array<int, kMaxSections + 1> &sectionStart, int topic,
                   int transLang, SceneTables &scene)
{
    // Held to 0..kMaxRegions so the slots written stay in range; a negative count copies no words.
    const int count = std::clamp(scene.SceneWordCount, 0, kMaxRegions);
    const bool knownTopic = topic >= 1 && topic <= kMaxSections;
    const bool translated = transLang >= 1 && transLang <= 3;

    // Column of word r is col + r - 1; an unknown topic reads as empty cells.
    const int col = knownTopic ? sectionStart[topic] : 0;
    auto cell = [&](int r, int row) -> std::string_view {
        return knownTopic ? std::string_view(grid.cell(col + r - 1, row)) : std::string_view();
    };

    for (int r = 1; r <= count; ++r)
        scene.SceneEnglish[r] = cell(r, 2);
    if (translated) {
        for (int r = 1; r <= count; ++r)
            scene.SceneForeign[r] = cell(r, 2 + transLang);
    }
}
