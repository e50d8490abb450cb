/*
 * Turns the glyphs that a registered font would draw for some bytes back into the characters they
 * stand for, using the glyph names kept in the font's PostScript table. charactersFromGlyphNames
 * resolves the face through namesOfFace, which reads and caches the names per face. It then has
 * QRawFont map the text that glyphText gives for the bytes to glyph indexes, and passes the name
 * of each index through characterOfGlyphName. That function splits a name into parts, and
 * characterOfComponent reads each part as a "uni" or "u" hexadecimal form or looks it up in
 * kListNames. Any glyph whose name yields nothing makes the whole answer empty rather than
 * partial.
 */
#include "platform/glyph_names.h"

#include "platform/glyph_text.h"

#include <QByteArray>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QRawFont>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// One entry of kListNames. Every code in that table lies in the Basic Multilingual Plane and
// outside the surrogates, so a single char16_t, and therefore a single QChar, holds the character.
struct NamedCharacter {
    const char *name;
    char16_t code;
};

// The names of the glyph list for Latin letters, digits, punctuation and
// the general punctuation block, in the byte order of their names.
constexpr NamedCharacter kListNames[] = {
    {"A", 0x0041},
    {"AE", 0x00C6},
    {"AEacute", 0x01FC},
    {"Aacute", 0x00C1},
    {"Abreve", 0x0102},
    {"Acircumflex", 0x00C2},
    {"Adieresis", 0x00C4},
    {"Agrave", 0x00C0},
    {"Amacron", 0x0100},
    {"Aogonek", 0x0104},
    {"Aring", 0x00C5},
    {"Aringacute", 0x01FA},
    {"Atilde", 0x00C3},
    {"B", 0x0042},
    {"C", 0x0043},
    {"Cacute", 0x0106},
    {"Ccaron", 0x010C},
    {"Ccedilla", 0x00C7},
    {"Ccircumflex", 0x0108},
    {"Cdotaccent", 0x010A},
    {"D", 0x0044},
    {"Dcaron", 0x010E},
    {"Dcroat", 0x0110},
    {"E", 0x0045},
    {"Eacute", 0x00C9},
    {"Ebreve", 0x0114},
    {"Ecaron", 0x011A},
    {"Ecircumflex", 0x00CA},
    {"Edieresis", 0x00CB},
    {"Edotaccent", 0x0116},
    {"Egrave", 0x00C8},
    {"Emacron", 0x0112},
    {"Eng", 0x014A},
    {"Eogonek", 0x0118},
    {"Eth", 0x00D0},
    {"Euro", 0x20AC},
    {"F", 0x0046},
    {"G", 0x0047},
    {"Gbreve", 0x011E},
    {"Gcaron", 0x01E6},
    {"Gcircumflex", 0x011C},
    {"Gdotaccent", 0x0120},
    {"H", 0x0048},
    {"Hbar", 0x0126},
    {"Hcircumflex", 0x0124},
    {"I", 0x0049},
    {"IJ", 0x0132},
    {"Iacute", 0x00CD},
    {"Ibreve", 0x012C},
    {"Icircumflex", 0x00CE},
    {"Idieresis", 0x00CF},
    {"Idotaccent", 0x0130},
    {"Ifraktur", 0x2111},
    {"Igrave", 0x00CC},
    {"Imacron", 0x012A},
    {"Iogonek", 0x012E},
    {"Itilde", 0x0128},
    {"J", 0x004A},
    {"Jcircumflex", 0x0134},
    {"K", 0x004B},
    {"L", 0x004C},
    {"Lacute", 0x0139},
    {"Lcaron", 0x013D},
    {"Ldot", 0x013F},
    {"Lslash", 0x0141},
    {"M", 0x004D},
    {"N", 0x004E},
    {"Nacute", 0x0143},
    {"Ncaron", 0x0147},
    {"Ntilde", 0x00D1},
    {"O", 0x004F},
    {"OE", 0x0152},
    {"Oacute", 0x00D3},
    {"Obreve", 0x014E},
    {"Ocircumflex", 0x00D4},
    {"Odieresis", 0x00D6},
    {"Ograve", 0x00D2},
    {"Ohorn", 0x01A0},
    {"Ohungarumlaut", 0x0150},
    {"Omacron", 0x014C},
    {"Omega", 0x2126},
    {"Oslash", 0x00D8},
    {"Oslashacute", 0x01FE},
    {"Otilde", 0x00D5},
    {"P", 0x0050},
    {"Q", 0x0051},
    {"R", 0x0052},
    {"Racute", 0x0154},
    {"Rcaron", 0x0158},
    {"Rfraktur", 0x211C},
    {"S", 0x0053},
    {"Sacute", 0x015A},
    {"Scaron", 0x0160},
    {"Scedilla", 0x015E},
    {"Scircumflex", 0x015C},
    {"T", 0x0054},
    {"Tbar", 0x0166},
    {"Tcaron", 0x0164},
    {"Thorn", 0x00DE},
    {"U", 0x0055},
    {"Uacute", 0x00DA},
    {"Ubreve", 0x016C},
    {"Ucircumflex", 0x00DB},
    {"Udieresis", 0x00DC},
    {"Ugrave", 0x00D9},
    {"Uhorn", 0x01AF},
    {"Uhungarumlaut", 0x0170},
    {"Umacron", 0x016A},
    {"Uogonek", 0x0172},
    {"Uring", 0x016E},
    {"Utilde", 0x0168},
    {"V", 0x0056},
    {"W", 0x0057},
    {"Wcircumflex", 0x0174},
    {"X", 0x0058},
    {"Y", 0x0059},
    {"Yacute", 0x00DD},
    {"Ycircumflex", 0x0176},
    {"Ydieresis", 0x0178},
    {"Z", 0x005A},
    {"Zacute", 0x0179},
    {"Zcaron", 0x017D},
    {"Zdotaccent", 0x017B},
    {"a", 0x0061},
    {"aacute", 0x00E1},
    {"abreve", 0x0103},
    {"acircumflex", 0x00E2},
    {"acute", 0x00B4},
    {"adieresis", 0x00E4},
    {"ae", 0x00E6},
    {"aeacute", 0x01FD},
    {"agrave", 0x00E0},
    {"aleph", 0x2135},
    {"amacron", 0x0101},
    {"ampersand", 0x0026},
    {"aogonek", 0x0105},
    {"aring", 0x00E5},
    {"aringacute", 0x01FB},
    {"arrowboth", 0x2194},
    {"arrowdblboth", 0x21D4},
    {"arrowdbldown", 0x21D3},
    {"arrowdblleft", 0x21D0},
    {"arrowdblright", 0x21D2},
    {"arrowdblup", 0x21D1},
    {"arrowdown", 0x2193},
    {"arrowleft", 0x2190},
    {"arrowright", 0x2192},
    {"arrowup", 0x2191},
    {"arrowupdn", 0x2195},
    {"arrowupdnbse", 0x21A8},
    {"asciicircum", 0x005E},
    {"asciitilde", 0x007E},
    {"asterisk", 0x002A},
    {"at", 0x0040},
    {"atilde", 0x00E3},
    {"b", 0x0062},
    {"backslash", 0x005C},
    {"bar", 0x007C},
    {"braceleft", 0x007B},
    {"braceright", 0x007D},
    {"bracketleft", 0x005B},
    {"bracketright", 0x005D},
    {"brokenbar", 0x00A6},
    {"bullet", 0x2022},
    {"c", 0x0063},
    {"cacute", 0x0107},
    {"carriagereturn", 0x21B5},
    {"ccaron", 0x010D},
    {"ccedilla", 0x00E7},
    {"ccircumflex", 0x0109},
    {"cdotaccent", 0x010B},
    {"cedilla", 0x00B8},
    {"cent", 0x00A2},
    {"colon", 0x003A},
    {"colonmonetary", 0x20A1},
    {"comma", 0x002C},
    {"copyright", 0x00A9},
    {"currency", 0x00A4},
    {"d", 0x0064},
    {"dagger", 0x2020},
    {"daggerdbl", 0x2021},
    {"dcaron", 0x010F},
    {"dcroat", 0x0111},
    {"degree", 0x00B0},
    {"dieresis", 0x00A8},
    {"divide", 0x00F7},
    {"dollar", 0x0024},
    {"dong", 0x20AB},
    {"dotlessi", 0x0131},
    {"e", 0x0065},
    {"eacute", 0x00E9},
    {"ebreve", 0x0115},
    {"ecaron", 0x011B},
    {"ecircumflex", 0x00EA},
    {"edieresis", 0x00EB},
    {"edotaccent", 0x0117},
    {"egrave", 0x00E8},
    {"eight", 0x0038},
    {"ellipsis", 0x2026},
    {"emacron", 0x0113},
    {"emdash", 0x2014},
    {"endash", 0x2013},
    {"eng", 0x014B},
    {"eogonek", 0x0119},
    {"equal", 0x003D},
    {"estimated", 0x212E},
    {"eth", 0x00F0},
    {"exclam", 0x0021},
    {"exclamdbl", 0x203C},
    {"exclamdown", 0x00A1},
    {"f", 0x0066},
    {"figuredash", 0x2012},
    {"five", 0x0035},
    {"fiveeighths", 0x215D},
    {"florin", 0x0192},
    {"four", 0x0034},
    {"fraction", 0x2044},
    {"franc", 0x20A3},
    {"g", 0x0067},
    {"gbreve", 0x011F},
    {"gcaron", 0x01E7},
    {"gcircumflex", 0x011D},
    {"gdotaccent", 0x0121},
    {"germandbls", 0x00DF},
    {"grave", 0x0060},
    {"greater", 0x003E},
    {"guillemotleft", 0x00AB},
    {"guillemotright", 0x00BB},
    {"guilsinglleft", 0x2039},
    {"guilsinglright", 0x203A},
    {"h", 0x0068},
    {"hbar", 0x0127},
    {"hcircumflex", 0x0125},
    {"hyphen", 0x002D},
    {"i", 0x0069},
    {"iacute", 0x00ED},
    {"ibreve", 0x012D},
    {"icircumflex", 0x00EE},
    {"idieresis", 0x00EF},
    {"igrave", 0x00EC},
    {"ij", 0x0133},
    {"imacron", 0x012B},
    {"iogonek", 0x012F},
    {"itilde", 0x0129},
    {"j", 0x006A},
    {"jcircumflex", 0x0135},
    {"k", 0x006B},
    {"kgreenlandic", 0x0138},
    {"l", 0x006C},
    {"lacute", 0x013A},
    {"lcaron", 0x013E},
    {"ldot", 0x0140},
    {"less", 0x003C},
    {"lira", 0x20A4},
    {"logicalnot", 0x00AC},
    {"longs", 0x017F},
    {"lslash", 0x0142},
    {"m", 0x006D},
    {"macron", 0x00AF},
    {"minute", 0x2032},
    {"mu", 0x00B5},
    {"multiply", 0x00D7},
    {"n", 0x006E},
    {"nacute", 0x0144},
    {"napostrophe", 0x0149},
    {"ncaron", 0x0148},
    {"nine", 0x0039},
    {"ntilde", 0x00F1},
    {"numbersign", 0x0023},
    {"o", 0x006F},
    {"oacute", 0x00F3},
    {"obreve", 0x014F},
    {"ocircumflex", 0x00F4},
    {"odieresis", 0x00F6},
    {"oe", 0x0153},
    {"ograve", 0x00F2},
    {"ohorn", 0x01A1},
    {"ohungarumlaut", 0x0151},
    {"omacron", 0x014D},
    {"one", 0x0031},
    {"onedotenleader", 0x2024},
    {"oneeighth", 0x215B},
    {"onehalf", 0x00BD},
    {"onequarter", 0x00BC},
    {"onethird", 0x2153},
    {"ordfeminine", 0x00AA},
    {"ordmasculine", 0x00BA},
    {"oslash", 0x00F8},
    {"oslashacute", 0x01FF},
    {"otilde", 0x00F5},
    {"p", 0x0070},
    {"paragraph", 0x00B6},
    {"parenleft", 0x0028},
    {"parenright", 0x0029},
    {"percent", 0x0025},
    {"period", 0x002E},
    {"periodcentered", 0x00B7},
    {"perthousand", 0x2030},
    {"peseta", 0x20A7},
    {"plus", 0x002B},
    {"plusminus", 0x00B1},
    {"prescription", 0x211E},
    {"q", 0x0071},
    {"question", 0x003F},
    {"questiondown", 0x00BF},
    {"quotedbl", 0x0022},
    {"quotedblbase", 0x201E},
    {"quotedblleft", 0x201C},
    {"quotedblright", 0x201D},
    {"quoteleft", 0x2018},
    {"quotereversed", 0x201B},
    {"quoteright", 0x2019},
    {"quotesinglbase", 0x201A},
    {"quotesingle", 0x0027},
    {"r", 0x0072},
    {"racute", 0x0155},
    {"rcaron", 0x0159},
    {"registered", 0x00AE},
    {"s", 0x0073},
    {"sacute", 0x015B},
    {"scaron", 0x0161},
    {"scedilla", 0x015F},
    {"scircumflex", 0x015D},
    {"second", 0x2033},
    {"section", 0x00A7},
    {"semicolon", 0x003B},
    {"seven", 0x0037},
    {"seveneighths", 0x215E},
    {"six", 0x0036},
    {"slash", 0x002F},
    {"space", 0x0020},
    {"sterling", 0x00A3},
    {"t", 0x0074},
    {"tbar", 0x0167},
    {"tcaron", 0x0165},
    {"thorn", 0x00FE},
    {"three", 0x0033},
    {"threeeighths", 0x215C},
    {"threequarters", 0x00BE},
    {"trademark", 0x2122},
    {"two", 0x0032},
    {"twodotenleader", 0x2025},
    {"twothirds", 0x2154},
    {"u", 0x0075},
    {"uacute", 0x00FA},
    {"ubreve", 0x016D},
    {"ucircumflex", 0x00FB},
    {"udieresis", 0x00FC},
    {"ugrave", 0x00F9},
    {"uhorn", 0x01B0},
    {"uhungarumlaut", 0x0171},
    {"umacron", 0x016B},
    {"underscore", 0x005F},
    {"underscoredbl", 0x2017},
    {"uogonek", 0x0173},
    {"uring", 0x016F},
    {"utilde", 0x0169},
    {"v", 0x0076},
    {"w", 0x0077},
    {"wcircumflex", 0x0175},
    {"weierstrass", 0x2118},
    {"x", 0x0078},
    {"y", 0x0079},
    {"yacute", 0x00FD},
    {"ycircumflex", 0x0177},
    {"ydieresis", 0x00FF},
    {"yen", 0x00A5},
    {"z", 0x007A},
    {"zacute", 0x017A},
    {"zcaron", 0x017E},
    {"zdotaccent", 0x017C},
    {"zero", 0x0030},

};

// The glyph names a font's name table may give by number (below 258)
// instead of spelling them out, in that order.
constexpr std::array<const char *, 258> kStandardOrder = {
    ".notdef",
    ".null",
    "nonmarkingreturn",
    "space",
    "exclam",
    "quotedbl",
    "numbersign",
    "dollar",
    "percent",
    "ampersand",
    "quotesingle",
    "parenleft",
    "parenright",
    "asterisk",
    "plus",
    "comma",
    "hyphen",
    "period",
    "slash",
    "zero",
    "one",
    "two",
    "three",
    "four",
    "five",
    "six",
    "seven",
    "eight",
    "nine",
    "colon",
    "semicolon",
    "less",
    "equal",
    "greater",
    "question",
    "at",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "bracketleft",
    "backslash",
    "bracketright",
    "asciicircum",
    "underscore",
    "grave",
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "braceleft",
    "bar",
    "braceright",
    "asciitilde",
    "Adieresis",
    "Aring",
    "Ccedilla",
    "Eacute",
    "Ntilde",
    "Odieresis",
    "Udieresis",
    "aacute",
    "agrave",
    "acircumflex",
    "adieresis",
    "atilde",
    "aring",
    "ccedilla",
    "eacute",
    "egrave",
    "ecircumflex",
    "edieresis",
    "iacute",
    "igrave",
    "icircumflex",
    "idieresis",
    "ntilde",
    "oacute",
    "ograve",
    "ocircumflex",
    "odieresis",
    "otilde",
    "uacute",
    "ugrave",
    "ucircumflex",
    "udieresis",
    "dagger",
    "degree",
    "cent",
    "sterling",
    "section",
    "bullet",
    "paragraph",
    "germandbls",
    "registered",
    "copyright",
    "trademark",
    "acute",
    "dieresis",
    "notequal",
    "AE",
    "Oslash",
    "infinity",
    "plusminus",
    "lessequal",
    "greaterequal",
    "yen",
    "mu",
    "partialdiff",
    "summation",
    "product",
    "pi",
    "integral",
    "ordfeminine",
    "ordmasculine",
    "Omega",
    "ae",
    "oslash",
    "questiondown",
    "exclamdown",
    "logicalnot",
    "radical",
    "florin",
    "approxequal",
    "Delta",
    "guillemotleft",
    "guillemotright",
    "ellipsis",
    "nonbreakingspace",
    "Agrave",
    "Atilde",
    "Otilde",
    "OE",
    "oe",
    "endash",
    "emdash",
    "quotedblleft",
    "quotedblright",
    "quoteleft",
    "quoteright",
    "divide",
    "lozenge",
    "ydieresis",
    "Ydieresis",
    "fraction",
    "currency",
    "guilsinglleft",
    "guilsinglright",
    "fi",
    "fl",
    "daggerdbl",
    "periodcentered",
    "quotesinglbase",
    "quotedblbase",
    "perthousand",
    "Acircumflex",
    "Ecircumflex",
    "Aacute",
    "Edieresis",
    "Egrave",
    "Iacute",
    "Icircumflex",
    "Idieresis",
    "Igrave",
    "Oacute",
    "Ocircumflex",
    "apple",
    "Ograve",
    "Uacute",
    "Ucircumflex",
    "Ugrave",
    "dotlessi",
    "circumflex",
    "tilde",
    "macron",
    "breve",
    "dotaccent",
    "ring",
    "cedilla",
    "hungarumlaut",
    "ogonek",
    "caron",
    "Lslash",
    "lslash",
    "Scaron",
    "scaron",
    "Zcaron",
    "zcaron",
    "brokenbar",
    "Eth",
    "eth",
    "Yacute",
    "yacute",
    "Thorn",
    "thorn",
    "minus",
    "multiply",
    "onesuperior",
    "twosuperior",
    "threesuperior",
    "onehalf",
    "onequarter",
    "threequarters",
    "franc",
    "Gbreve",
    "gbreve",
    "Idotaccent",
    "Scedilla",
    "scedilla",
    "Cacute",
    "cacute",
    "Ccaron",
    "ccaron",
    "dcroat",

};

// The big-endian 16-bit value at `at` and `at + 1`. There is no bounds check here, so each caller
// first makes sure that both bytes lie inside `t`.
quint16 u16(const QByteArray &t, qsizetype at)
{
    return static_cast<quint16>((static_cast<unsigned char>(t[at]) << 8) | static_cast<unsigned char>(t[at + 1]));
}

// The glyph names of a font's PostScript table, by glyph index; empty when
// it keeps none (version 3) or the table does not hold together.
QStringList glyphNamesOf(const QByteArray &post)
{
    QStringList names;
    // 32 bytes is the fixed header that every version carries. The version is read from its first
    // four bytes as a 16.16 number.
    if (post.size() < 32)
        return names;
    const quint32 version = (quint32(u16(post, 0)) << 16) | u16(post, 2);
    // Version 1.0 holds no names of its own. Its glyphs take the 258 standard names in order, so
    // glyph 3 is "space".
    if (version == 0x00010000) {
        for (const char *name : kStandardOrder)
            names << QString::fromLatin1(name);
        return names;
    }
    // Any version other than 2.0, version 3 included, gives an empty list. Version 2.0 needs two
    // more bytes, for its glyph count at offset 32.
    if (version != 0x00020000 || post.size() < 34)
        return names;
    const int count = u16(post, 32);
    // The count is followed by one 16-bit name index per glyph, and the font's own names come
    // after that array. With a count of 3, the array spans bytes 34 to 39 and the names start at
    // 40.
    qsizetype at = 34 + 2 * qsizetype(count);
    if (post.size() < at)
        return {};
    // The font's own names are Pascal strings, each a length byte followed by that many Latin-1
    // bytes, running to the end of the table. The n-th of them is referred to by index 258 + n.
    QStringList own;
    while (at < post.size()) {
        const int length = static_cast<unsigned char>(post[at]);
        // A string whose length byte reaches past the table spoils the whole table, not just that
        // one name.
        if (at + 1 + length > post.size())
            return {};
        own << QString::fromLatin1(post.constData() + at + 1, length);
        at += 1 + length;
    }
    // An index below 258 picks a standard name, 258 picks own[0] and 259 picks own[1]. An index
    // beyond the strings read makes the table unusable, so the result is an empty list rather than
    // one with names shifted onto the wrong glyphs.
    for (int g = 0; g < count; ++g) {
        const int index = u16(post, 34 + 2 * g);
        if (index < 258)
            names << QString::fromLatin1(kStandardOrder[index]);
        else if (index - 258 < own.size())
            names << own[index - 258];
        else
            return {};
    }
    return names;
}

// Only digits and capital A-F count. So "uni00e9" is not read as a hexadecimal form; it falls
// through to the name list, where it is not found. An empty view is refused too.
bool isUpperHex(QStringView digits)
{
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
    });
}

// A code point that names a character: not a surrogate, within Unicode.
QString fromCodePoint(uint code)
{
    // An empty string is how failure is reported to the callers. A value above 0x10FFFF, as in
    // "u110000", or a lone surrogate half therefore yields no character.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    const char32_t c = code;
    // fromUcs4 produces a surrogate pair for a code point above 0xFFFF, so the result may be two
    // QChars long.
    return QString::fromUcs4(&c, 1);
}

// The character or characters that one underscore-free part of a glyph name stands for, or empty
// when it names none.
QString characterOfComponent(QStringView name)
{
    // "uni" followed by one or more groups of exactly four capital hex digits, each group one code
    // point. For example, "uni00410042" has 8 digits and gives two characters. A group that is a
    // surrogate half empties the whole result.
    if (name.startsWith(u"uni") && name.size() > 3 && (name.size() - 3) % 4 == 0 && isUpperHex(name.mid(3))) {
        QString text;
        for (qsizetype at = 3; at < name.size(); at += 4) {
            const QString one = fromCodePoint(name.mid(at, 4).toUInt(nullptr, 16));
            if (one.isEmpty())
                return {};
            text += one;
        }
        return text;
    }
    // "u" followed by four to six capital hex digits names one code point, which may lie beyond
    // the Basic Multilingual Plane. A name starting with "uni" that failed the test above is
    // refused here as well, since "n" is not a hex digit.
    if (name.startsWith(u'u') && name.size() >= 5 && name.size() <= 7 && isUpperHex(name.mid(1)))
        return fromCodePoint(name.mid(1).toUInt(nullptr, 16));
    const QByteArray key = name.toLatin1();
    const auto *end = std::end(kListNames);
    // A binary search over kListNames using strcmp. It only works because the table is sorted in
    // the byte order of its names; an entry added out of order can make its neighbours unfindable.
    const auto *found =
        std::lower_bound(std::begin(kListNames), end, key, [](const NamedCharacter &n, const QByteArray &k) {
            return std::strcmp(n.name, k.constData()) < 0;
        });
    // lower_bound gives the first name not less than the key, so an exact comparison is still
    // needed. For example, "Aa" lands on "Aacute" and is rejected here.
    if (found != end && key == found->name)
        return QString(QChar(found->code));
    return {};
}

// The glyph names of the face Qt resolves `face` to, read once per face in a
// run and forgotten when fonts are added or removed; none when the face is
// another's (a face nobody registered falls back to a default font).
const QStringList *namesOfFace(const QString &face, QRawFont &raw)
{
    // This cache is shared across calls and keyed by the face string as the caller spells it. The
    // connections are made once an application object exists, and made again for a new one after
    // the old one is destroyed.
    static QHash<QString, QStringList> known;
    static bool watching = false;
    if (qGuiApp && !watching) {
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { known.clear(); });
        QObject::connect(qGuiApp, &QObject::destroyed, [] {
            known.clear();
            watching = false;
        });
        watching = true;
    }
    // `raw` is assigned before any check, so the caller always gets the face Qt resolved, even
    // when nullptr is returned.
    raw = QRawFont::fromFont(QFont(face));
    // Qt resolves an unknown name to some other family. Comparing family names case-insensitively
    // refuses that other family, so its glyph names are never applied to the face that was asked
    // for.
    if (!raw.isValid() || raw.familyName().compare(face, Qt::CaseInsensitive) != 0)
        return nullptr;
    // The table is read and parsed only the first time a face is seen. An empty list, from no
    // names or a broken table, is cached too, so such a font is not parsed again on each call. The
    // returned pointer lies in the shared hash, and the caller uses it before any later lookup or
    // font change can alter that hash.
    auto found = known.find(face);
    if (found == known.end())
        found = known.insert(face, glyphNamesOf(raw.fontTable("post")));
    return &*found;
}

} // namespace

// Everything from the first dot onward is dropped, and the rest is split on underscores; each part
// is read by characterOfComponent and the results are joined, so "f_f.alt" gives "ff". A name
// starting with a dot gives an empty string. So does any name with a part that names nothing,
// including the empty part in "a__b".
QString characterOfGlyphName(QStringView name)
{
    const qsizetype dot = name.indexOf(u'.');
    if (dot == 0)
        return {}; // .notdef, .null
    if (dot > 0)
        name = name.left(dot);
    QString text;
    for (QStringView component : name.split(u'_')) {
        const QString one = characterOfComponent(component);
        if (one.isEmpty())
            return {};
        text += one;
    }
    return text;
}

// Returns an empty optional, not empty text, when the face is not the one Qt resolves, when it
// keeps no glyph names, or when any glyph has an index past the names or a name that gives no
// character. When the text has no glyphs, the loop never runs and an empty string is returned
// instead of nullopt.
std::optional<QString> charactersFromGlyphNames(const QString &face, std::string_view bytes)
{
    QRawFont raw;
    const QStringList *names = namesOfFace(face, raw);
    if (!names || names->isEmpty())
        return std::nullopt;
    // The bytes become text through glyphText for the same face. QRawFont::glyphIndexesForString
    // then maps that text to the face's glyph indexes through its character map, and only at that
    // point do the names say what each glyph shows.
    const QString asked = glyphText(QFont(face), bytes);
    QString text;
    for (const quint32 glyph : raw.glyphIndexesForString(asked)) {
        const QString one = glyph < quint32(names->size()) ? characterOfGlyphName((*names)[glyph]) : QString();
        if (one.isEmpty())
            return std::nullopt;
        text += one;
    }
    // Names such as "e" followed by "uni0301" give a letter and a combining mark. NFC joins such
    // pairs into the precomposed character where one exists.
    return text.normalized(QString::NormalizationForm_C);
}
