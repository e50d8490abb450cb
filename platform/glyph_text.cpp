#include "platform/glyph_text.h"

#include "app/text_codec.h"

#include <QFontDatabase>
#include <QList>

bool isSymbolFace(const QString &family)
{
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol);
}

QString glyphText(const QFont &font, std::string_view bytes)
{
    return isSymbolFace(font.family()) ? fromGlyphCodes(bytes) : fromWindows1252(bytes);
}
