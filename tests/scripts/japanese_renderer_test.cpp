/*
 * Drives DrawJapanese on a RecordingCanvas and compares each recorded text and fill. The renderer
 * writes the word lines as ordinary text, then walks the glyph-code string. There '#', '$' and '%'
 * switch to the hira, katak and character faces, '*' and '+' draw a mark over the glyph before,
 * and every other byte is one glyph, 44 pixels right of the last. Scene and dictionary layouts
 * differ in heights, tops and lines drawn. The last tests cover JapaneseCharacterFont's names and
 * JapaneseCharacters, which reads codes back through a GlyphNames table.
 */
#include "scripts/japanese_renderer.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace {

// One glyph drawn: face, size, place and code.
struct Glyph {
    QString face;
    FontSize size;
    int x, y;
    std::string code;
    friend bool operator==(const Glyph &, const Glyph &) = default;
    // gtest finds this by argument lookup and prints a failing glyph with its unit, pt or px,
    // since the same number means a different size in each unit.
    friend void PrintTo(const Glyph &g, std::ostream *os)
    {
        *os << g.face.toStdString() << (g.size.unit == FontSize::Points ? " pt " : " px ") << g.size.value << " ("
            << g.x << ", " << g.y << ") \"" << g.code << '"';
    }
};

FontSize px(int pixels)
{
    return {FontSize::CellPixels, pixels};
}
FontSize pt(int points)
{
    return {FontSize::Points, points};
}
// '#' selects kHira, '$' kKatak and '%' the character font passed in, here kJpn7; kRoman is what
// is used before any switch.
const QString kHira = QStringLiteral("hira");
const QString kKatak = QStringLiteral("katak");
const QString kJpn7 = QStringLiteral("jpn7");
const QString kRoman = QStringLiteral("Times New Roman");

// The glyphs drawn on a clear brush after the text lines (which are the
// first `lines` texts).
std::vector<Glyph> glyphs(const RecordingCanvas &canvas, std::size_t lines)
{
    std::vector<Glyph> out;
    // Texts before index `lines` are the word lines. Every later text is a glyph and must have a
    // clear brush, checked without stopping so all glyphs are still collected.
    for (std::size_t i = lines; i < canvas.texts.size(); ++i) {
        const RecordingCanvas::Text &t = canvas.texts[i];
        EXPECT_TRUE(t.clear);
        out.push_back({t.face, t.size, t.x, t.y, t.bytes});
    }
    return out;
}

std::vector<Glyph> drawScene(std::string_view codes)
{
    RecordingCanvas canvas;
    DrawJapanese(kJapaneseScene, {"cat", "neko", codes, kJpn7}, canvas);
    // The scene draws the English and the romanized line before its glyphs, so two texts are
    // skipped; the dictionary passes an empty English word and skips one.
    return glyphs(canvas, 2);
}

std::vector<Glyph> drawDictionary(std::string_view codes)
{
    RecordingCanvas canvas;
    DrawJapanese(kJapaneseDictionary, {"", "neko", codes, kJpn7}, canvas);
    return glyphs(canvas, 1);
}

} // namespace

TEST(JapaneseRenderer, SceneGlyphs)
{
    // Cells step 44 pixels from x 20: 20, 64, 108, 152. Kana stand at y 62, 48 high; characters
    // and the unswitched face stand at y 72. A '*' is drawn in hira 60 high at the previous
    // glyph's x and top, and a '+' 2 pixels lower, so 74 under a top of 72. A leading mark has no
    // glyph before it and lands at 20 - 44 = -24.
    const struct {
        const char *what;
        std::string codes;
        std::vector<Glyph> drawn;
    } cases[] = {
        {"kana in 44-pixel cells",
         "#abc",
         {{kHira, px(48), 20, 62, "a"}, {kHira, px(48), 64, 62, "b"}, {kHira, px(48), 108, 62, "c"}}},
        {"katakana", "$a", {{kKatak, px(48), 20, 62, "a"}}},
        {"characters lower and smaller; '%' after kana moves down",
         "#a%bc#d",
         {{kHira, px(48), 20, 62, "a"},
          {kJpn7, px(42), 64, 72, "b"},
          {kJpn7, px(42), 108, 72, "c"},
          {kHira, px(48), 152, 62, "d"}}},
        {"before any switch: Times New Roman, 24 points",
         "ab",
         {{kRoman, pt(24), 20, 72, "a"}, {kRoman, pt(24), 64, 72, "b"}}},
        {"a mark over the glyph before, in hira 60 high",
         "#a*b",
         {{kHira, px(48), 20, 62, "a"}, {kHira, px(60), 20, 62, "*"}, {kHira, px(48), 64, 62, "b"}}},
        {"'+' two pixels lower, the top unchanged after it",
         "%a+b",
         {{kJpn7, px(42), 20, 72, "a"}, {kHira, px(60), 20, 74, "+"}, {kJpn7, px(42), 64, 72, "b"}}},
        {"a mark first: left of the picture, then the font is back",
         "*a",
         {{kHira, px(60), -24, 72, "*"}, {kRoman, pt(24), 20, 72, "a"}}},
        {"byte 0 ends the string",
         std::string("#ab\0cd", 6),
         {{kHira, px(48), 20, 62, "a"}, {kHira, px(48), 64, 62, "b"}}},
        {"empty", "", {}},
        {"switches alone", "#$%", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(drawScene(c.codes), c.drawn) << c.what;
}

TEST(JapaneseRenderer, DictionaryGlyphs)
{
    // Here every glyph stands at y 52, kana and characters are both 42 high, and marks are 48 high
    // with '+' at 54. The unswitched face is sized in pixels, not points.
    const struct {
        const char *what;
        std::string codes;
        std::vector<Glyph> drawn;
    } cases[] = {
        {"every glyph at 52, kana and characters 42 high",
         "#a$b%c",
         {{kHira, px(42), 20, 52, "a"}, {kKatak, px(42), 64, 52, "b"}, {kJpn7, px(42), 108, 52, "c"}}},
        {"before any switch: Times New Roman, 24 pixels", "a", {{kRoman, px(24), 20, 52, "a"}}},
        {"marks 48 high at 52 and 54",
         "#a*+",
         {{kHira, px(42), 20, 52, "a"}, {kHira, px(48), 20, 52, "*"}, {kHira, px(48), 20, 54, "+"}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(drawDictionary(c.codes), c.drawn) << c.what;
}

TEST(JapaneseRenderer, NineGlyphsAtMost)
{
    // Twelve glyphs are given but nine are drawn; the ninth lands at 20 + 8 × 44 = 372.
    const std::vector<Glyph> drawn = drawScene("#abcdefghijkl");
    ASSERT_EQ(drawn.size(), 9u);
    EXPECT_EQ(drawn.back(), (Glyph{kHira, px(48), 372, 62, "i"}));
    // A mark after the ninth glyph is dropped too. In the next check, 55 switches plus 'a' fill
    // the 56 bytes that are read, so 'b' is never reached.
    EXPECT_EQ(drawScene("#abcdefghi*"), drawn) << "a mark after the ninth glyph";
    // Only the first 56 bytes are looked at.
    EXPECT_EQ(drawScene(std::string(55, '#') + "ab"), (std::vector<Glyph>{{kHira, px(48), 20, 62, "a"}}));
}

TEST(JapaneseRenderer, SceneLinesAreBoldOnWhiteAndTheBoldStays)
{
    RecordingCanvas canvas;
    // The scene clears {2, 2, 512, 124} to white and draws both word lines bold without a clear
    // brush. It leaves the brush white and bold on for the glyphs.
    const EdgeRect cleared = DrawJapanese(kJapaneseScene, {"cat", "neko", "#a", kJpn7}, canvas);
    EXPECT_EQ(cleared, (EdgeRect{2, 2, 512, 124}));
    ASSERT_EQ(canvas.fills.size(), 1u);
    EXPECT_EQ(canvas.fills[0], (RecordingCanvas::Fill{cleared, Qt::white}));
    ASSERT_EQ(canvas.texts.size(), 3u);
    EXPECT_EQ(canvas.texts[0], (RecordingCanvas::Text{20, 4, "cat", kRoman, px(32), true, false}));
    EXPECT_EQ(canvas.texts[1], (RecordingCanvas::Text{20, 36, "neko", kRoman, px(20), true, false}));
    EXPECT_TRUE(canvas.texts[2].bold);
    EXPECT_EQ(canvas.brush, QColor(Qt::white));
}

TEST(JapaneseRenderer, TheDictionaryLeavesTheStyleAndFillsItsBox)
{
    for (const bool bold : {false, true}) {
        RecordingCanvas canvas;
        canvas.bold = bold;
        canvas.clear = true;
        RecordingBox box;
        // The dictionary keeps the canvas's own bold and clear settings and clears the smaller {2,
        // 2, 471, 106}. It writes the romanized line at (20, 20) and hands the box the same word
        // with one leading blank.
        const EdgeRect cleared = DrawJapanese(kJapaneseDictionary, {"", "neko", "#a", kJpn7}, canvas, &box);
        EXPECT_EQ(cleared, (EdgeRect{2, 2, 471, 106}));
        ASSERT_EQ(canvas.fills.size(), 1u);
        EXPECT_EQ(canvas.fills[0].rect, cleared);
        ASSERT_EQ(canvas.texts.size(), 2u);
        EXPECT_EQ(canvas.texts[0], (RecordingCanvas::Text{20, 20, "neko", kRoman, px(20), bold, true}));
        EXPECT_EQ(canvas.texts[1].bold, bold);
        EXPECT_EQ(box.text, " neko");
        EXPECT_EQ(box.face, kRoman);
        EXPECT_EQ(box.size, px(20));
    }
}

TEST(JapaneseRenderer, CharacterFontNames)
{
    // Outside the extras unit the name is jpn plus the number's first two characters without a
    // leading zero, so 123 gives jpn12 and 0 or empty gives jpn. Extras topics 01 and 02 map to
    // jpn21, 03 and 11 to jpn22. The unit match is case-sensitive, so lowercase extras counts as
    // an ordinary unit.
    const struct {
        const char *number, *unit, *topic, *font;
    } cases[] = {
        {"07", "Unit02", "07", "jpn7"},
        {"12", "Unit03", "12", "jpn12"},
        {"01", "EXTRAS", "01", "jpn21"},
        {"02", "EXTRAS", "02", "jpn21"},
        {"03", "EXTRAS", "03", "jpn22"},
        {"11", "EXTRAS", "11", "jpn22"},
        // The dictionary's font numbers: the first two characters, no leading 0.
        {"5", "Unit01", "03", "jpn5"},
        {"123", "Unit01", "03", "jpn12"},
        {"0", "Unit01", "03", "jpn"},
        {"", "Unit01", "03", "jpn"},
        // The extras unit takes the topic number, not the font number.
        {"22", "EXTRAS", "01", "jpn21"},
        {"07", "extras", "07", "jpn7"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JapaneseCharacterFont(c.number, c.unit, c.topic), QString::fromLatin1(c.font))
            << c.number << " " << c.unit << " " << c.topic;
}

namespace {

// Glyph names by face and byte, as a font would give them.
struct TableGlyphNames : GlyphNames {
    std::map<std::pair<QString, char>, QString> table;
    std::optional<QString> characters(const QString &face, std::string_view bytes) const override
    {
        QString text;
        for (const char b : bytes) {
            auto found = table.find({face, b});
            if (found == table.end())
                return std::nullopt;
            text += found->second;
        }
        return text;
    }
};

} // namespace

// The glyph-code string read back as characters, face by face as the
// renderer switches them; the marks join the kana before them.
TEST(JapaneseCharacters, EachGlyphAsItsFontNamesIt)
{
    TableGlyphNames names;
    names.table = {{{"hira", 'A'}, QStringLiteral("\u3042")}, {{"hira", 'B'}, QStringLiteral("\u304b")},
                   {{"hira", 'C'}, QStringLiteral("\u306f")}, {{"hira", '*'}, QStringLiteral("\u3099")},
                   {{"hira", '+'}, QStringLiteral("\u309a")}, {{"katak", 'A'}, QStringLiteral("\u30a2")},
                   {{"jpn7", 'A'}, QStringLiteral("\u5bb6")}};
    struct Case {
        std::string codes;
        std::optional<QString> text;
    };
    // A '*' or '+' after a kana must come back joined with it as one precomposed character. A byte
    // the table lacks for the current face gives no result at all.
    const Case cases[] = {
        {"#AB", QStringLiteral("\u3042\u304b")},
        {"#B*C+", QStringLiteral("\u304c\u3071")},       // voiced and half-voiced
        {"%A#A$A", QStringLiteral("\u5bb6\u3042\u30a2")}, // the switches choose the face
        {"ab#A", QStringLiteral("ab\u3042")},             // the Latin face before any switch
        {"#AAAAAAAAAAAA", QString(9, QChar(0x3042))},     // nine glyphs are drawn
        {std::string("#A\0#B", 5), QStringLiteral("\u3042")}, // a byte 0 ends the string
        {"", QString()},
        {"#AZ", std::nullopt}, // a glyph named for nothing
        {"%B", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(JapaneseCharacters(c.codes, QStringLiteral("jpn7"), names), c.text) << c.codes;
}
