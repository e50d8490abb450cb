#pragma once

#include <string_view>

struct WordBoxes;

// Shows a word in the English box and its Russian, as codes of the Cyrillic
// font "riraduri", in the foreign box: 48 pixels high when it has at most 20
// bytes, 32 pixels when longer.
void ShowRussian(std::string_view english, std::string_view russian, WordBoxes &boxes);
