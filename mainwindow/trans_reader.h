#pragma once

#include <string>
#include <string_view>

class AppContext;

// The text before the first occurrence of `separator` in `text`; all of
// `text` when it does not occur.
std::string SplitBefore(std::string_view separator, std::string_view text);
// The text after the first occurrence of `separator` in `text`; empty when it
// does not occur.
std::string SplitAfter(std::string_view separator, std::string_view text);

// Reads "dict.txt" into the translation table (Vx1Top::Grid) and records the
// first column of each topic's words (Vx1Top::SectionStart). Throws
// InputError for a missing file, a bad header count or too many groups.
void ReadTrans(AppContext &context);
