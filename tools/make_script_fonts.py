#!/usr/bin/python3
"""Makes the script fonts of the Korean, Japanese and Chinese demo editions.

    make_script_fonts.py REQUEST.json OUTDIR

REQUEST.json lists the fonts to make: {"fonts": [{"file", "family", "kind",
"source", "codes"}...]}. "codes" maps a byte (as decimal text) to the
character whose glyph the font draws for that byte. Every font is
symbol-encoded: its one character map (Windows, symbol encoding) holds byte
b at U+F000 + b, which is where the program's glyph lookup finds it, for
every byte. The glyph outlines are the source font's, unscaled, so that a
byte draws exactly what the source font draws for its character; each kind
of font only chooses the vertical metrics that place its glyphs in the cells
the program draws into.

Kinds:
  hangul   "Hangul1".."Hangul5" ("number" 1..5): the positional glyphs from
           which a Johab syllable is composed, taken from the components of
           the source font's composed syllables (no "codes"): the 21 vowels at
           34..54, the 19 initials at 97..115, in "Hangul1" the initials
           before a compound vowel without final at 65..83, the blank at 32
           and the marks "7" "8" "9" "<" ">", in "Hangul3".."Hangul5" the
           27 finals at 65..92. A syllable's two or three glyphs drawn at one
           point compose it: each is a component that the source font uses
           for that letter in syllables of the font's shape class, the one
           that fits the common syllables best.
           The em of the source is half the cell: at the 72-pixel cell the
           syllables are 36 pixels wide, the program's pitch.
  kana     "hira", "katak": kana at the codes given; with "marks", the voicing
           marks "*" (dakuten) and "+" (handakuten), drawn larger and from the
           previous cell's top as the program draws them, placed to sit on the
           kana before them.
  kanji    "jpn1".. : a topic's characters; glyphs a little smaller than the
           kana and on the same baseline in the scene.
  hanzi    "CH01".., "CHB01": a topic's characters.
  pinyin   "VidUred": Latin letters and tone-marked vowels.

Every glyph that stands for a character is named for it as most fonts name
their glyphs ("uni3042", "u2A6B2"; the voicing marks "uni3099" and
"uni309A", which compose with the kana before them), so that a screen
reader can be told the character a byte draws. The Hangul components stand
for no character of their own and keep names of their codes.

The output depends only on the request and the source fonts, byte for byte.
"""

import json
import os
import sys
from collections import defaultdict

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

# Vertical metrics (units per em, ascender, descender) of each kind. The
# values sit just below whole pixels at the sizes the program asks for, so
# that a face asked for with a cell height of h pixels gets the em named:
#   hangul: cell 72 -> em 72 (ascent 60, descent 12); the source's em is 36
#   kana:   cell 48 -> em 44 (ascent 42, descent 6), cell 42 -> em 39
#   kanji:  cell 42 -> em 38 (ascent 32, descent 10): in the scene its
#           baseline (top 72 + 32) is the kana's (top 62 + 42)
#   hanzi:  ascent 0.88 em, descent 0.12 em, as CJK fonts have them
METRICS = {
    "hangul": (4096, 3413, 682),
    "kana": (2048, 1954, 279),
    "kanji": (2048, 1724, 538),
    "hanzi": (2048, 1802, 246),
}

# Pixel sizes at which the program draws kana and marks: (kana em, its
# ascent, mark em, its ascent) in the scene (kana cell 48, mark cell 60) and
# in the dictionary (42 and 48).
KANA_VIEWS = [(44, 42, 55, 52), (39, 37, 44, 42)]
LOW_MARK_DROP = 2  # "+" is drawn this many pixels below "*"

SYMBOL_BASE = 0xF000


def glyph_name(code_point):
    """The name most fonts give the glyph of a character."""
    if code_point <= 0xFFFF:
        return "uni%04X" % code_point
    return "u%X" % code_point


def load(path):
    if path.lower().endswith(".ttc"):
        return TTFont(path, fontNumber=0, lazy=True, recalcTimestamp=False)
    return TTFont(path, lazy=True, recalcTimestamp=False)


class Source:
    def __init__(self, path):
        self.font = load(path)
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.upem = self.font["head"].unitsPerEm

    def name(self, char):
        name = self.cmap.get(ord(char))
        if name is None:
            raise SystemExit("the source font has no glyph for %r (U+%04X)" % (char, ord(char)))
        return name

    def record(self, glyph_name):
        pen = DecomposingRecordingPen(self.glyphs)
        self.glyphs[glyph_name].draw(pen)
        return pen

    def advance(self, glyph_name):
        return self.font["hmtx"][glyph_name][0]


def contours(recording):
    """The recording split into closed contours (lists of pen operations)."""
    result, current = [], []
    for op, args in recording.value:
        current.append((op, args))
        if op in ("closePath", "endPath"):
            result.append(current)
            current = []
    return result


def glyph_of(operations, transform=(1, 0, 0, 1, 0, 0)):
    pen = TTGlyphPen(None)
    target = TransformPen(pen, transform) if transform != (1, 0, 0, 1, 0, 0) else pen
    for op, args in operations:
        getattr(target, op)(*args)
    return pen.glyph()


class Builder:
    """One font: glyph name -> (glyph, advance), and byte -> glyph name."""

    def __init__(self, family, metrics):
        self.family = family
        self.upem, self.ascent, self.descent = metrics
        self.glyphs = {".notdef": (TTGlyphPen(None).glyph(), self.upem // 2)}
        self.order = [".notdef"]
        self.cmap = {}

    def add(self, byte, name, glyph, advance):
        if name not in self.glyphs:
            self.glyphs[name] = (glyph, advance)
            self.order.append(name)
        self.cmap[SYMBOL_BASE + byte] = name

    def save(self, path):
        fb = FontBuilder(self.upem, isTTF=True)
        fb.updateHead(created=0, modified=0)
        fb.setupGlyphOrder(self.order)
        fb.setupCharacterMap(self.cmap)
        # A symbol font carries the one Windows subtable, encoding 0.
        table = [t for t in fb.font["cmap"].tables if t.platformID == 3][0]
        table.platEncID = 0
        fb.font["cmap"].tables = [table]
        fb.setupGlyf({name: self.glyphs[name][0] for name in self.order})
        glyf = fb.font["glyf"]
        metrics = {}
        for name in self.order:
            g = glyf[name]
            g.recalcBounds(glyf)
            metrics[name] = (self.glyphs[name][1], getattr(g, "xMin", 0) if g.numberOfContours else 0)
        fb.setupHorizontalMetrics(metrics)
        fb.setupHorizontalHeader(ascent=self.ascent, descent=-self.descent, lineGap=0)
        fb.setupNameTable({"familyName": self.family, "styleName": "Regular", "uniqueFontIdentifier": self.family,
                           "fullName": self.family, "psName": self.family.replace(" ", "")},
                          windows=True, mac=False)
        for record in fb.font["name"].names:
            record.platEncID = 0
        # fsType 0: installable embedding, as the font it is made from allows.
        fb.setupOS2(fsType=0, sTypoAscender=self.ascent, sTypoDescender=-self.descent, sTypoLineGap=0,
                    usWinAscent=self.ascent, usWinDescent=self.descent,
                    ulUnicodeRange1=0, ulCodePageRange1=1 << 31,
                    usFirstCharIndex=min(self.cmap), usLastCharIndex=max(self.cmap))
        fb.setupPost()
        fb.save(path)


# --- Hangul ------------------------------------------------------------------

HORIZONTAL = {8, 12, 13, 17, 18}        # ㅗ ㅛ ㅜ ㅠ ㅡ: below the initial
COMPOUND = {9, 10, 11, 14, 15, 16, 19}  # ㅘ ㅙ ㅚ ㅝ ㅞ ㅟ ㅢ


def hangul_class(vowel, final):
    """The positional font (1..5) the program draws a syllable from, and
    whether an open compound syllable takes the lower initials."""
    if final == 0:
        if vowel in HORIZONTAL:
            return 2
        return 1
    if vowel in HORIZONTAL:
        return 4
    return 5 if vowel in COMPOUND else 3


def hangul_roles(source):
    """For every composed syllable whose components can be told apart: the
    (initial, vowel, final) it spells and the component glyph of each role."""
    glyf = source.font["glyf"]
    uses = defaultdict(lambda: (set(), set(), set()))
    syllables = []
    for code in range(0xAC00, 0xD7A4):
        index = code - 0xAC00
        parts = (index // 588, (index % 588) // 28, index % 28)
        glyph = glyf[source.name(chr(code))]
        if not glyph.isComposite():
            continue
        names = [c.glyphName for c in glyph.components]
        if any(c.x or c.y or hasattr(c, "transform") for c in glyph.components):
            continue
        syllables.append((parts, names))
        for name in names:
            for role in range(3):
                uses[name][role].add(parts[role])
    # A component can take a role when every syllable using it has the same
    # letter in that role (and, for a final, has a final at all).
    can = {name: {r for r in range(3) if len(u[r]) == 1 and (r != 2 or 0 not in u[2])} for name, u in uses.items()}
    result = []
    for parts, names in syllables:
        need = [0, 1] + ([2] if parts[2] else [])
        if len(names) != len(need):
            continue
        fits = []
        for perm in _permutations(need):
            if all(perm[i] in can[names[i]] for i in range(len(names))):
                fits.append(perm)
        if len(fits) != 1:
            continue
        roles = [None, None, None]
        for i, role in enumerate(fits[0]):
            roles[role] = names[i]
        result.append((parts, roles))
    return result


def _permutations(items):
    if len(items) <= 1:
        return [list(items)]
    out = []
    for i, item in enumerate(items):
        for rest in _permutations(items[:i] + items[i + 1:]):
            out.append([item] + rest)
    return out


# How often each letter stands in Korean syllables (rough shares of a
# general text), so that a glyph fits the syllables a reader meets most.
INITIAL_WEIGHT = [12, 1, 6, 6, 1, 4, 5, 3, 1, 7, 1, 17, 7, 1, 2, 1, 2, 2, 6]
VOWEL_WEIGHT = [20, 4, 1, 0.2, 10, 3, 6, 0.5, 10, 2, 0.2, 1, 1, 8, 1, 0.1, 0.5, 1, 12, 1.5, 14]
FINAL_WEIGHT = [55, 8, 0.5, 0.1, 12, 0.1, 0.2, 0.5, 9, 0.3, 0.2, 0.2, 0.1, 0.1, 0.1, 0.1, 5, 3, 0.2, 3, 1, 10,
                0.5, 0.3, 0.1, 0.2, 0.2, 0.5]


def hangul_tables(source):
    """font number -> {code: component glyph name}.

    For each letter of each positional font, the glyph is the component the
    source font uses for that letter in syllables of the font's shape class
    whose outline comes closest to the others, weighted by how common each
    syllable is: the component whose box differs least from the boxes of the
    components it stands in for."""

    boxes = {}

    def box(name):
        if name not in boxes:
            pen = BoundsPen(source.glyphs)
            source.glyphs[name].draw(pen)
            boxes[name] = pen.bounds or (0, 0, 0, 0)
        return boxes[name]

    uses = defaultdict(list)  # (font, kind, letter) -> [(weight, component)]
    for (ini, vowel, final), (c_ini, c_vowel, c_final) in hangul_roles(source):
        font = hangul_class(vowel, final)
        lower = final == 0 and vowel in COMPOUND
        weight = INITIAL_WEIGHT[ini] * VOWEL_WEIGHT[vowel] * FINAL_WEIGHT[final]
        uses[(font, "lower" if lower else "initial", ini)].append((weight, c_ini))
        uses[(font, "vowel", vowel)].append((weight, c_vowel))
        if final:
            uses[(font, "final", final)].append((weight, c_final))

    def best(font, kind, letter, fallbacks=()):
        for f in (font,) + tuple(fallbacks):
            used = uses.get((f, kind, letter))
            if not used:
                continue
            candidates = sorted({c for _, c in used})

            def cost(candidate):
                b = box(candidate)
                return sum(w * sum(abs(p - q) for p, q in zip(b, box(c))) for w, c in used)

            return min(candidates, key=lambda c: (cost(c), c))
        raise SystemExit("no Hangul component for font %d, %s %d" % (font, kind, letter))

    # Vowels a font never draws still get a glyph: the one of the font of the
    # same final/no final whose shape class has them.
    open_home = {v: (2 if v in HORIZONTAL else 1) for v in range(21)}
    closed_home = {v: (4 if v in HORIZONTAL else 5 if v in COMPOUND else 3) for v in range(21)}
    tables = {}
    for font in range(1, 6):
        table = {}
        closed = font >= 3
        for vowel in range(21):
            home = closed_home[vowel] if closed else open_home[vowel]
            table[34 + vowel] = best(font if home == font else home, "vowel", vowel)
        for ini in range(19):
            table[97 + ini] = best(font, "initial", ini, fallbacks=(1,))
        if font == 1:
            for ini in range(19):
                table[65 + ini] = best(1, "lower", ini)
        if closed:
            for final in range(1, 28):
                johab = final + 1 if final <= 16 else final + 2
                table[johab + 63] = best(font, "final", final, fallbacks=(3, 4, 5))
        tables[font] = table
    return tables


# The marks of "Hangul1", punctuation after the syllable before them: code
# -> character drawn, and where its left edge goes, in pixels right of the
# mark's drawing point. The program draws "7" "8" "9" "<" 8 pixels and ">" 20
# pixels left of the previous syllable's point, whose ink ends about 34
# pixels right of it; each mark starts just after that.
HANGUL_MARKS = {55: (".", 43), 56: (",", 43), 57: ("?", 43), 60: ("!", 43), 62: ("\u201d", 55)}


def make_hangul(number, source, tables, path):
    upem = METRICS["hangul"][0]
    b = Builder("Hangul%d" % number, METRICS["hangul"])
    advance = source.upem  # the source's em: half the cell
    for code, component in sorted(tables[number].items()):
        b.add(code, "c%02x" % code, glyph_of(source.record(component).value), advance)
    if number == 1:
        b.add(32, "space", TTGlyphPen(None).glyph(), advance)
        px = upem / 72.0  # units per pixel at the 72-pixel cell
        for code, (char, left) in sorted(HANGUL_MARKS.items()):
            name = source.name(char)
            rec = source.record(name)
            # The mark at the syllables' size, its left edge `left` pixels
            # right of the drawing point.
            x_min = _bounds(rec)[0]
            shift = left * px - x_min
            b.add(code, "mark%02x" % code, glyph_of(rec.value, (1, 0, 0, 1, shift, 0)), advance)
    b.save(path)


def _bounds(recording):
    pen = BoundsPen(None)
    recording.replay(pen)
    return pen.bounds or (0, 0, 0, 0)


# --- Kana ----------------------------------------------------------------------

def mark_contours(source, voiced, plain):
    """The contours the voiced kana has beyond the plain one, in the upper
    right quarter of the em where the voicing marks stand: its mark. (The
    voiced kana's own strokes may differ from the plain one's too.)"""
    have = {tuple(map(tuple, (args for op, args in c))) for c in contours(source.record(source.name(plain)))}
    extra = []
    for c in contours(source.record(source.name(voiced))):
        if tuple(map(tuple, (args for op, args in c))) in have:
            continue
        pen = BoundsPen(None)
        for op, args in c:
            getattr(pen, op)(*args)
        x_min, y_min = pen.bounds[0], pen.bounds[1]
        if x_min >= source.upem * 0.6 and y_min >= source.upem * 0.5:
            extra.extend(c)
    if not extra:
        raise SystemExit("cannot find the mark of %s" % voiced)
    return extra


def mark_transform(ascent_units, drop):
    """Maps a mark drawn with a kana at the kana's size onto the mark glyph
    the program draws larger, from the same top: the average of the two
    views' exact maps."""
    scales, shifts = [], []
    for kana_em, kana_ascent, mark_em, mark_ascent in KANA_VIEWS:
        s = kana_em / mark_em
        # y: top + mark_ascent + drop - v * mark_em / upem == top + kana_ascent - v_k * kana_em / upem
        shift = (mark_ascent + drop - kana_ascent) * 2048 / mark_em
        scales.append(s)
        shifts.append(shift)
    s = sum(scales) / len(scales)
    return (s, 0, 0, s, 0, sum(shifts) / len(shifts))


_sources = {}


def source_of(path):
    if path not in _sources:
        _sources[path] = Source(path)
    return _sources[path]


def make_font(spec, out):
    kind = spec["kind"]
    source = source_of(spec["source"])
    codes = {int(k): v for k, v in spec["codes"].items()}
    if kind == "pinyin":
        hhea = source.font["hhea"]
        metrics = (source.upem, hhea.ascent, -hhea.descent)
    else:
        metrics = METRICS[kind]
    b = Builder(spec["family"], metrics)
    if 32 not in codes:
        b.add(32, "space", TTGlyphPen(None).glyph(), source.upem // (4 if kind == "pinyin" else 2))
    for byte, char in sorted(codes.items()):
        name = source.name(char)
        b.add(byte, glyph_name(ord(char)), glyph_of(source.record(name).value), source.advance(name))
    if spec.get("marks"):
        # The combining voicing marks: a kana and its mark read as the voiced kana.
        for byte, voiced, plain, drop, mark in ((ord("*"), "\u304c", "\u304b", 0, 0x3099),
                                                (ord("+"), "\u3071", "\u306f", LOW_MARK_DROP, 0x309A)):
            ops = mark_contours(source, voiced, plain)
            b.add(byte, glyph_name(mark), glyph_of(ops, mark_transform(metrics[1], drop)), 0)
    b.save(os.path.join(out, spec["file"]))


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        request = json.load(f)
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    hangul = {}
    for spec in request["fonts"]:
        if spec["kind"] == "hangul":
            source = hangul.get(spec["source"])
            if source is None:
                src = source_of(spec["source"])
                source = hangul[spec["source"]] = (src, hangul_tables(src))
            make_hangul(spec["number"], source[0], source[1], os.path.join(out, spec["file"]))
        else:
            make_font(spec, out)


if __name__ == "__main__":
    main()
