#!/usr/bin/python3
"""Makes the Cyrillic script font of the Russian demo edition.

    make_cyrillic_font.py SOURCE.ttf TARGET.ttf

The Russian words of the data files are bytes of Windows code page 1251, and
the program hands the script font each byte b as the character U+00bb. So the
new font maps U+0080..U+00FF to the glyphs of the characters that code page
1251 has at those bytes (U+00C0..U+00FF: А..я, U+00A8: Ё, U+00B8: ё, ...) and
printable ASCII to its ordinary glyphs. Its family and face name is
"riraduri". Built with fontTools from a free font (DejaVu Sans by default);
the output depends only on the source font, byte for byte.
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

FAMILY = "riraduri"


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
            mapping[byte] = glyph
    missing = [b for b in range(0xC0, 0x100) if b not in mapping]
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
    options.glyph_names = False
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
    os2.ulUnicodeRange1 = 0b11  # Basic Latin and Latin-1 Supplement: the codes the cmap uses
    os2.ulUnicodeRange2 = os2.ulUnicodeRange3 = os2.ulUnicodeRange4 = 0
    os2.ulCodePageRange1 = 1 << 2  # Cyrillic (1251)
    os2.ulCodePageRange2 = 0
    os2.usFirstCharIndex = min(mapping)
    os2.usLastCharIndex = max(mapping)
    font.save(target)


if __name__ == "__main__":
    main()
