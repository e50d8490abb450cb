#pragma once

#include <string_view>

// The symbol bitmap below "vxsymbol\" for a topic caption's first six
// characters (blank included), or null when the caption has none.
const char *SymbolFileForKey(std::string_view key);
