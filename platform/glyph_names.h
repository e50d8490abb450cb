#pragma once

#include "core/glyph_canvas.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <string_view>

// The character a glyph's name names, as the glyph list most fonts follow
// has it: "uniXXXX" (one or more groups of four upper-case hex digits),
// "uXXXX" to "uXXXXXX", a name of the list ("a", "space", "amacron"), or
// such names joined by "_" for a ligature; a "." and what follows it mark a
// variant and are left out. Empty when the name names no character.
QString characterOfGlyphName(QStringView name);

// The characters the glyphs that the registered face `face` draws for
// `bytes` stand for, by their names, composed (a kana and a combining
// voicing mark become the voiced kana). None when no registered font has
// that face name, the font keeps no glyph names, or a glyph's name names no
// character. Use from the window thread only.
std::optional<QString> charactersFromGlyphNames(const QString &face, std::string_view bytes);

// The faces' glyph names as the program's fonts have them.
class FontGlyphNames : public GlyphNames {
public:
    std::optional<QString> characters(const QString &face, std::string_view bytes) const override
    {
        return charactersFromGlyphNames(face, bytes);
    }
};
