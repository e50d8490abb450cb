#pragma once

#include "core/capacities.h"

#include <array>

class Edition;
class TextInput;
class WordGrid;
struct SceneTables;

// Where the words of a scene come from.
struct SceneWordSource {
    // English-learning editions: from the translation table, for the topic
    // and translation given; the coordinates file's own word lines are
    // skipped. Null: from the file's word blocks.
    const WordGrid *grid = nullptr;
    const std::array<int, kMaxSections + 1> *sectionStart = nullptr;
    int topic = 0;
    int transLang = 0;
    // The file carries a third block of words, the script lines.
    bool scriptBlock = false;

    // Where the edition takes its words from: the translation table's words of
    // `topic` in translation `transLang`, or the file.
    static SceneWordSource of(const Edition &edition, const WordGrid &grid,
                              const std::array<int, kMaxSections + 1> &sectionStart, int topic, int transLang);
};

// Reads a scene's coordinates file, `in`, into the scene tables: the counts
// of regions and sound segments, each region's sound list and marker
// position, the words, and the end of every sound segment.
//
// The file is read twice. First as a stream of whole numbers: the two counts,
// the sound lists (each ended by 0) and the X/Y pairs. Then as numbered lines:
// the words start behind the lines that five regions per line take, one block
// of lines per kind of word, and the segment ends follow one per line.
//
// Bad input raises InputError naming the file as written, the line and what
// was expected. A scene beyond the tables' capacity (more than 48 regions or
// segments, more than 5 segments in one region's list) is refused the same
// way, before anything is written past a table. Values read before an error
// stay in the tables; the rest keep the previous scene's.
void ReadCoords(const TextInput &in, const SceneWordSource &words, SceneTables &scene);
