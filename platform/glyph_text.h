#pragma once

#include <QFont>
#include <QString>

#include <string_view>

// The characters that make a font draw the glyphs a text's bytes select. A
// symbol-encoded font gets U+00bb for byte bb (Qt looks its glyph up at
// U+F0bb); any other font the Western European Windows character of the byte.
// Every renderer and every box goes through this one function.
QString glyphText(const QFont &font, std::string_view bytes);

// Whether the font's face is symbol-encoded (the answer is remembered per face).
bool isSymbolFace(const QString &family);
