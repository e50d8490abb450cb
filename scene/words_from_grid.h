#pragma once

#include "core/capacities.h"

#include <array>

class WordGrid;
struct SceneTables;

// For the English-learning editions: copies the words of topic `topic` from
// the translation table into SceneEnglish and SceneForeign of `scene`. Word r
// of topic t stands in column sectionStart[t] + r - 1; row 2 holds the
// English word and row 2 + transLang the translation. With no translation
// chosen (transLang outside 1..3) SceneForeign keeps what it held. A topic
// number outside the section table finds no words: the words of the scene
// become empty.
void WordsFromGrid(const WordGrid &grid, const std::array<int, kMaxSections + 1> &sectionStart, int topic,
                   int transLang, SceneTables &scene);
