#pragma once

#include <QFont>
#include <QString>

#include <string_view>

// The characters that make a font draw the glyphs a text's bytes select. A
// symbol-encoded font gets U+00bb for byte bb (Qt looks its glyph up at
// U+F0bb); any other font the Western European Windows character of the byte.
// Every renderer and every box goes through this one function.
//
// Symbol-encoded means the character map of the font that Qt resolves the
// face to: a Windows symbol map and no Unicode one. (Qt's writing systems do
// not tell it: a font whose few codes cover no language is listed as a
// Symbol font whatever its map.)
QString glyphText(const QFont &font, std::string_view bytes);

// Whether the font Qt resolves the face to is symbol-encoded.
bool isSymbolFace(const QString &family);
