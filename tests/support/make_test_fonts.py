#!/usr/bin/python3
"""Makes the small fonts that the drawing tests register.

    make_test_fonts.py OUTDIR

Every glyph is a filled rectangle at a known place in a square cell, so a
test can tell from the pixels which glyph a byte selected and where it was
drawn. The glyph square is the em square; in the "box" fonts it is also the
whole cell (ascender 1000 and descender 200 of 1200 units), so a face asked
for with a cell height of h pixels draws h-pixel glyphs whose top is the
cell's top. Rectangles are set in sixths of the cell, and ascent is five
sixths of it, so at the heights the renderers use (24, 36, 42, 48, 60, 72)
every edge falls on a whole pixel.

The fonts:
  box-unicode.ttf  "VocaBoxUnicode"  ordinary font: a byte b selects the
                   glyph at the Western Windows character of b
  box-symbol.ttf   "VocaBoxSymbol"   symbol font (cmap 3/0): byte b selects
                   the glyph at U+F000 + b
  box-leading.ttf  "VocaBoxLeading"  as box-unicode, with internal leading
                   of a quarter em above the glyphs and a quarter below:
                   the cell is 1.5 em
  hangul1..5.ttf   "Hangul1".."Hangul5"  symbol fonts with the codes of the
                   positional Hangul glyphs
  named.ttf        "VocaNamed", symbol-encoded, its glyphs named for
                   characters ("uni3042", "amacron", "f_i", ...), except 0x7A
  hira.ttf, katak.ttf, jpn1.ttf  ordinary fonts with kana and character codes

The output depends only on this script.
"""

import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UPEM = 1200
SIXTH = 200
ASCENT = 1000  # top of the glyph square above the baseline
DESCENT = 200

# Rectangles in sixths of the cell: left, top, right, bottom (from the top-left).
FULL = (0, 0, 6, 6)
LEFT = (0, 0, 2, 6)
RIGHT = (4, 0, 6, 6)
TOP = (0, 0, 6, 2)
BOTTOM = (0, 4, 6, 6)
CENTRE = (2, 2, 4, 4)
EMPTY = None


def glyph(shape):
    pen = TTGlyphPen(None)
    if shape is not None:
        left, top, right, bottom = shape
        x0, x1 = left * SIXTH, right * SIXTH
        y0, y1 = ASCENT - bottom * SIXTH, ASCENT - top * SIXTH
        pen.moveTo((x0, y0))
        pen.lineTo((x0, y1))
        pen.lineTo((x1, y1))
        pen.lineTo((x1, y0))
        pen.closePath()
    return pen.glyph()


def code_point(byte, symbol):
    """The character a face is asked for when it is to draw `byte`."""
    if symbol:
        return 0xF000 + byte
    return ord(bytes([byte]).decode("cp1252"))


def build(path, family, shapes, symbol=False, leading=0, glyph_names=None):
    """shapes: byte -> rectangle (or EMPTY); glyph_names: byte -> the name
    of its glyph, where it is not "gXX"."""
    glyph_names = glyph_names or {}

    def name_of(byte):
        return glyph_names.get(byte, "g%02x" % byte)

    names = [".notdef"] + [name_of(b) for b in sorted(shapes)]
    glyphs = {".notdef": glyph(EMPTY)}
    cmap = {}
    for byte in sorted(shapes):
        name = name_of(byte)
        glyphs[name] = glyph(shapes[byte])
        cmap[code_point(byte, symbol)] = name

    fb = FontBuilder(UPEM, isTTF=True)
    fb.updateHead(created=0, modified=0)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap(cmap)
    if symbol:
        # A symbol font carries the one Windows subtable, encoding 0.
        for table in fb.font["cmap"].tables:
            table.platformID, table.platEncID = 3, 0
        fb.font["cmap"].tables = [t for t in fb.font["cmap"].tables if t.platformID == 3][:1]
    fb.setupGlyf(glyphs)
    # The left side bearing is the outline's left edge, where the rasterizer
    # places the outline.
    lsb = {".notdef": 0}
    lsb.update({name_of(b): (shapes[b][0] * SIXTH if shapes[b] else 0) for b in shapes})
    fb.setupHorizontalMetrics({name: (6 * SIXTH, lsb[name]) for name in names})
    ascent, descent = ASCENT + leading, DESCENT + leading
    fb.setupHorizontalHeader(ascent=ascent, descent=-descent, lineGap=0)
    fb.setupNameTable({"familyName": family, "styleName": "Regular", "uniqueFontIdentifier": family,
                       "fullName": family, "psName": family},
                      windows=True, mac=False)
    if symbol:
        for record in fb.font["name"].names:
            record.platEncID = 0
    fb.setupOS2(sTypoAscender=ascent, sTypoDescender=-descent, sTypoLineGap=0,
                usWinAscent=ascent, usWinDescent=descent,
                ulUnicodeRange1=0 if symbol else 0b11,
                ulCodePageRange1=(1 << 31) if symbol else 1,
                usFirstCharIndex=min(cmap), usLastCharIndex=max(cmap))
    fb.setupPost()
    fb.save(path)


def letters(shape):
    return {b: shape for b in range(ord("a"), ord("z") + 1)}


def hangul(number):
    """The glyph codes of one positional Hangul font."""
    shapes = {b: RIGHT for b in range(34, 55)}        # vowels
    shapes.update({b: LEFT for b in range(97, 116)})  # initials in the font's own position
    if number == 1:
        shapes[32] = EMPTY                            # blank
        shapes.update({b: TOP for b in (55, 56, 57, 60, 62)})  # marks
        shapes.update({b: CENTRE for b in range(65, 84)})      # initials before a compound vowel
    if number == 2:
        shapes.update({b: BOTTOM for b in range(34, 55)})      # vowels below the initial
        shapes.update({b: TOP for b in range(97, 116)})
    if number >= 3:
        shapes.update({b: BOTTOM for b in range(65, 93)})      # finals
    return shapes


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    boxes = {0x20: EMPTY, 0x41: FULL, 0x42: LEFT, 0x43: RIGHT, 0x80: TOP, 0xBB: BOTTOM, 0xE9: CENTRE}
    build(os.path.join(out, "box-unicode.ttf"), "VocaBoxUnicode", boxes)
    # Other glyphs at the high codes, so that a byte drawn from the wrong face shows.
    build(os.path.join(out, "box-symbol.ttf"), "VocaBoxSymbol", {**boxes, 0x80: BOTTOM, 0xBB: CENTRE, 0xE9: TOP},
          symbol=True)
    build(os.path.join(out, "box-leading.ttf"), "VocaBoxLeading", boxes, leading=300)
    for n in range(1, 6):
        build(os.path.join(out, "hangul%d.ttf" % n), "Hangul%d" % n, hangul(n), symbol=True)
    marks = {ord("*"): TOP, ord("+"): TOP}
    build(os.path.join(out, "hira.ttf"), "hira", {**letters(LEFT), **marks})
    build(os.path.join(out, "katak.ttf"), "katak", {**letters(RIGHT), **marks})
    build(os.path.join(out, "jpn1.ttf"), "jpn1", letters(FULL))
    # Glyphs named for the characters they draw, as most fonts name them
    # (and one that is not), in a symbol-encoded face.
    named = {0x20: "space", 0x2A: "uni3099", 0x41: "uni3042", 0x42: "uni304B", 0x61: "amacron", 0x62: "uni01CE",
             0x63: "n", 0x64: "u4E2D", 0x65: "uni6587", 0x66: "f_i", 0x67: "a.alt", 0x68: "uni00E9"}
    build(os.path.join(out, "named.ttf"), "VocaNamed", {**{b: FULL for b in named}, 0x7A: FULL}, symbol=True,
          glyph_names=named)


if __name__ == "__main__":
    main()
