#pragma once

#include <QString>

#include <string_view>

// The data files hold bytes. Texts shown in the standard faces are in the
// Windows code page of Western Europe; texts shown in a script font are the
// font's own glyph codes, handed over as U+0000..U+00FF so that the font's
// glyph at each byte's code is drawn.
QString fromWindows1252(std::string_view bytes);
QString fromGlyphCodes(std::string_view bytes);
