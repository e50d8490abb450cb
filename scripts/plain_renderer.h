#pragma once

#include <string_view>

struct WordBoxes;

// Shows a word and its translation in the Latin alphabet, each in its box in
// "Times New Roman" 40 pixels high.
void ShowPlainWord(std::string_view english, std::string_view foreign, WordBoxes &boxes);
