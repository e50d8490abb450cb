#pragma once

#include "core/capacities.h"

#include <array>
#include <string>
#include <string_view>

class TextInput;
class WordGrid;

// The text before the first occurrence of `separator` in `text`; all of
// `text` when it does not occur.
std::string SplitBefore(std::string_view separator, std::string_view text);
// The text after the first occurrence of `separator` in `text`; empty when it
// does not occur.
std::string SplitAfter(std::string_view separator, std::string_view text);

// The translation table's file in the installation directory.
inline constexpr const char *kTransFileName = "dict.txt";

// Reads the translation table's file, `file`, into `grid` and records the
// first column of each topic's words in `sectionStart`. Throws InputError for
// a bad header count or too many groups.
void ReadTrans(const TextInput &file, WordGrid &grid, std::array<int, kMaxSections + 1> &sectionStart);
