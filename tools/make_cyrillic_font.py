#!/usr/bin/python3
"""Makes the Cyrillic script font of the Russian demo edition.

    make_cyrillic_font.py SOURCE.ttf TARGET.ttf

The Russian words of the data files are bytes of Windows code page 1251. The
font has an ordinary (Unicode) character map, so the program hands it each
byte as the Western European Windows character of that byte (code page
1252): bytes 0xA0..0xFF as U+00A0..U+00FF, bytes 0x80..0x9F as the
punctuation and letters code page 1252 has there (0x80 as U+20AC, 0x96 as
U+2013, ...), and the five bytes code page 1252 leaves empty as U+0081,
U+008D, U+008F, U+0090 and U+009D. So the new font maps each of those
characters to the glyph of the character that code page 1251 has at the byte
(U+00C0..U+00FF: А..я, U+00A8: Ё, U+00B8: ё, U+20AC: Ђ, U+2039: ‹ ...) and
printable ASCII to its ordinary glyphs. Its family and face name is
"riraduri"; its glyphs keep the source's names, which name the letters they
draw. Built with fontTools from a free font (DejaVu Sans by default);
the output depends only on the source font, byte for byte.
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

FAMILY = "riraduri"


def asked_for(byte):
    """The character the program hands the font for a byte: the code page
    1252 character, or U+00bb where code page 1252 has none."""
    try:
        return ord(bytes([byte]).decode("cp1252"))
    except UnicodeDecodeError:
        return byte


def byte_map(source_cmap):
    """Code point the program asks for -> glyph name of the source font."""
    mapping = {}
    for code in range(0x20, 0x7F):
        if code in source_cmap:
            mapping[code] = source_cmap[code]
    for byte in range(0x80, 0x100):
        try:
            char = bytes([byte]).decode("cp1251")
        except UnicodeDecodeError:
            continue
        glyph = source_cmap.get(ord(char))
        if glyph is not None:
            mapping[asked_for(byte)] = glyph
    missing = [b for b in range(0xC0, 0x100) if asked_for(b) not in mapping]
    if missing or 0xA8 not in mapping or 0xB8 not in mapping:
        raise SystemExit("the source font lacks Cyrillic letters")
    return mapping


def rename(font):
    name = font["name"]
    keep = {0, 13, 14}  # copyright and licence stay as they were
    name.names = [record for record in name.names if record.nameID in keep]
    values = {
        1: FAMILY,
        2: "Regular",
        3: FAMILY + " 1.0",
        4: FAMILY,
        5: "Version 1.0",
        6: FAMILY,
    }
    for name_id, value in values.items():
        name.setName(value, name_id, 3, 1, 0x409)
        name.setName(value, name_id, 1, 0, 0)
    name.names.sort(key=lambda r: (r.platformID, r.platEncID, r.langID, r.nameID))


def set_cmap(font, mapping):
    tables = []
    for platform, encoding in ((0, 3), (3, 1)):
        table = CmapSubtable.newSubtable(4)
        table.platformID = platform
        table.platEncID = encoding
        table.language = 0
        table.cmap = dict(mapping)
        tables.append(table)
    font["cmap"].tables = tables


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    source, target = sys.argv[1], sys.argv[2]
    font = TTFont(source, recalcTimestamp=False)
    mapping = byte_map(font.getBestCmap())

    options = subset.Options()
    options.glyph_names = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    options.drop_tables += ["FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(glyphs=sorted(set(mapping.values())))
    subsetter.subset(font)

    set_cmap(font, mapping)
    rename(font)
    os2 = font["OS/2"]
    os2.fsType = 0  # installable embedding, as DejaVu Sans allows
    os2.ulUnicodeRange1 = 0b11  # Basic Latin and Latin-1 Supplement: most codes the cmap uses
    os2.ulUnicodeRange2 = os2.ulUnicodeRange3 = os2.ulUnicodeRange4 = 0
    os2.ulCodePageRange1 = 1 << 2  # Cyrillic (1251)
    os2.ulCodePageRange2 = 0
    os2.usFirstCharIndex = min(mapping)
    os2.usLastCharIndex = max(mapping)
    font.save(target)


if __name__ == "__main__":
    main()
