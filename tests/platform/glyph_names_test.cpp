#include "platform/glyph_names.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

TEST(GlyphNames, NamesThatNameCharacters)
{
    const std::pair<const char *, QString> cases[] = {
        {"uni3042", QStringLiteral("\u3042")},
        {"uni00E9", QStringLiteral("\u00e9")},
        {"uni006E0304", QStringLiteral("n\u0304")}, // two groups
        {"u4E2D", QStringLiteral("\u4e2d")},
        {"u1F600", QString::fromUcs4(U"\U0001F600")},
        {"a", QStringLiteral("a")},
        {"space", QStringLiteral(" ")},
        {"amacron", QStringLiteral("\u0101")},
        {"ecaron", QStringLiteral("\u011b")},
        {"quotedblleft", QStringLiteral("\u201c")},
        {"f_i", QStringLiteral("fi")},
        {"a.alt", QStringLiteral("a")},
        {"uni3042.vert", QStringLiteral("\u3042")},
        // Not names of characters.
        {".notdef", {}},
        {"g7a", {}},
        {"c41", {}},
        {"mark2a", {}},
        {"uni304b", {}},  // lower-case digits
        {"uniD800", {}},  // a surrogate
        {"uni30", {}},    // too short
        {"u110000", {}},  // beyond Unicode
        {"glyph123", {}},
        {"a_g7a", {}},    // a ligature with a part that names nothing
    };
    for (const auto &[name, text] : cases)
        EXPECT_EQ(characterOfGlyphName(QString::fromLatin1(name)), text) << name;
}

// A face's glyphs read back as the characters their names give, composed;
// a face with unnamed glyphs, or one nobody registered, gives none.
TEST(GlyphNames, AFacesGlyphsReadAsCharacters)
{
    const QString failure = testfonts::registerTestFonts();
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const QString named = QStringLiteral("VocaNamed");
    struct Case {
        const char *bytes;
        std::optional<QString> text;
    };
    const Case cases[] = {
        {"AB", QStringLiteral("\u3042\u304b")},
        {"B*", QStringLiteral("\u304c")}, // か and the voicing mark: が
        {"cab", QStringLiteral("n\u0101\u01ce")},
        {"de", QStringLiteral("\u4e2d\u6587")},
        {"A f", QStringLiteral("\u3042 fi")},
        {"g\x68", QStringLiteral("a\u00e9")},
        {"", QString()},
        {"Az", std::nullopt}, // 0x7A's glyph is named for nothing
    };
    for (const Case &c : cases)
        EXPECT_EQ(charactersFromGlyphNames(named, c.bytes), c.text) << c.bytes;
    EXPECT_EQ(charactersFromGlyphNames(QStringLiteral("VocaBoxSymbol"), "A"), std::nullopt) << "glyphs named gXX";
    EXPECT_EQ(charactersFromGlyphNames(QStringLiteral("NoSuchFaceAnywhere"), "A"), std::nullopt);
    EXPECT_EQ(FontGlyphNames().characters(named, "A"), QStringLiteral("\u3042"));
}
