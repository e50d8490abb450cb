#pragma once

#include <string>
#include <string_view>

// A whole number as the data files write it: an optional sign, then decimal
// digits, and nothing else.
struct WholeNumber {
    bool ok = false;
    int value = 0;
    // When not ok: what was found instead, for an error message ("an empty
    // line", "\"12a\"", "\"99999999999\", which is too large").
    std::string found;
};

WholeNumber parseWholeNumber(std::string_view token);
