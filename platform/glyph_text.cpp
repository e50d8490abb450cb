#include "platform/glyph_text.h"

#include "core/text_codec.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QHash>
#include <QRawFont>

namespace {

quint16 bigEndian16(const QByteArray &table, qsizetype at)
{
    return static_cast<quint16>((static_cast<unsigned char>(table[at]) << 8) |
                                static_cast<unsigned char>(table[at + 1]));
}

// Whether a character-map table maps the Windows symbol encoding (platform 3,
// encoding 0) and no Unicode encoding. The font engine looks a symbol face's
// glyphs up by code; an ordinary face by Unicode character.
bool mapsSymbolCodes(const QByteArray &cmap)
{
    constexpr qsizetype kHeader = 4, kRecord = 8;
    if (cmap.size() < kHeader)
        return false;
    const qsizetype count = bigEndian16(cmap, 2);
    if (cmap.size() < kHeader + count * kRecord)
        return false;
    bool symbol = false;
    for (qsizetype i = 0; i < count; ++i) {
        const quint16 platform = bigEndian16(cmap, kHeader + i * kRecord);
        const quint16 encoding = bigEndian16(cmap, kHeader + i * kRecord + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
            return false;
        if (platform == 3 && encoding == 0)
            symbol = true;
    }
    return symbol;
}

bool lookUpSymbolCodes(const QFont &font)
{
    return mapsSymbolCodes(QRawFont::fromFont(font).fontTable("cmap"));
}

// Whether `font` draws by symbol codes, looked up once per font in a run:
// reading the face's character map costs more than the word it shows.
// Forgotten when fonts are added or removed.
bool drawsBySymbolCodes(const QFont &font)
{
    static QHash<QString, bool> known;
    static bool watching = false;
    if (!qGuiApp)
        return lookUpSymbolCodes(font);
    if (!watching) {
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { known.clear(); });
        QObject::connect(qGuiApp, &QObject::destroyed, [] {
            known.clear();
            watching = false;
        });
        watching = true;
    }
    const QString key = font.key();
    auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    const bool symbol = lookUpSymbolCodes(font);
    known.insert(key, symbol);
    return symbol;
}

} // namespace

bool isSymbolFace(const QString &family)
{
    return drawsBySymbolCodes(QFont(family));
}

QString glyphText(const QFont &font, std::string_view bytes)
{
    return drawsBySymbolCodes(font) ? fromGlyphCodes(bytes) : fromWindows1252(bytes);
}
