#include "scripts/accessible_word.h"

#include <gtest/gtest.h>

TEST(AccessibleWord, DecodesWhatTheScriptFontsDraw)
{
    struct Case {
        Script script;
        std::string_view bytes;
        QString text;
    };
    const Case cases[] = {
        {Script::Russian, "\xE4\xE5\xF0\xE5\xE2\xEE", QStringLiteral("дерево")},
        {Script::Russian, "\xA8\xEB\xEA\xE0", QStringLiteral("Ёлка")},
        {Script::Plain, "caf\xE9 \x80", QStringLiteral("café €")},
        {Script::Japanese, "kuruma", QStringLiteral("kuruma")},
        // 한국어, whose second syllable ends in a byte stored as 2.
        {Script::Korean, std::string_view("\xD0\x65\x8A\x02\xB4\xE1", 6), QStringLiteral("한국어")},
        // A blank between words, a mark after a syllable.
        {Script::Korean, std::string_view("\xD0\x65 \x8A\x02" "7", 6), QStringLiteral("한 국")},
        // Half a syllable at the end is dropped, not read past.
        {Script::Korean, std::string_view("\xD0\x65\x8A", 3), QStringLiteral("한")},
        {Script::Korean, "", QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(accessibleWord(c.script, c.bytes), c.text) << c.text.toStdString();
}

TEST(AccessibleWord, SecondBytesStoredAsOneAndTwo)
{
    // 129 and 130 are stored as 1 and 2: the same syllables either way.
    EXPECT_EQ(hangulFromJohab(std::string_view("\x88\x01", 2)), hangulFromJohab("\x88\x81"));
    EXPECT_EQ(hangulFromJohab(std::string_view("\x8A\x02", 2)), hangulFromJohab("\x8A\x82"));
    EXPECT_EQ(hangulFromJohab("\x8A\x82"), QStringLiteral("국"));
}
