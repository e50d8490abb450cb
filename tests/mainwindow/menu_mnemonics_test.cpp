#include "mainwindow/menu_mnemonics.h"

#include <gtest/gtest.h>

namespace {

// The keys as a string, '-' for none and lower case for a key the data marks.
QString keys(const QStringList &captions)
{
    QString out;
    for (const MenuMnemonic &m : menuMnemonics(captions))
        out += m.key.isNull() ? QChar(u'-') : m.marked ? m.key.toLower() : m.key;
    return out;
}

} // namespace

TEST(MenuMnemonics, EachCaptionGetsTheFirstKeyNotTaken)
{
    const struct {
        QStringList captions;
        const char *keys;
    } cases[] = {
        {{"Vocarama"}, "V"},
        {{"Dictionary", "Translation", "LANGUAGE", "Quit"}, "DTLQ"},
        // Clashes take the next letter of the caption.
        {{"Spanish", "Swedish", "Slovak"}, "SWL"},
        {{"English - French", "English - Spanish", "French - English"}, "ENF"},
        // A caption the data marks keeps its letter, and no other takes it.
        {{"Dictionary", "&Drawings"}, "Id"},
        {{"A && B", "About"}, "AB"},
        // Spaces, punctuation and non-Latin letters.
        {{" Living Room", "- 1 -", "\u0421\u043b\u043e\u0432\u0430\u0440\u044c"}, "L1\u0421"},
        // Nothing left to take.
        {{"ab", "ba", "a"}, "AB-"},
        {{"", "..."}, "--"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.captions.join(u'|').toStdString());
        EXPECT_EQ(keys(c.captions), QString::fromUtf8(c.keys));
    }
}

TEST(MenuMnemonics, ATypedKeyFindsItsUnmarkedCaption)
{
    const auto m = menuMnemonics({"Dictionary", "&Drawings", "Translation", "Quit"});
    EXPECT_EQ(unmarkedCaptionFor(m, u'i'), 0);
    EXPECT_EQ(unmarkedCaptionFor(m, u'T'), 2);
    EXPECT_EQ(unmarkedCaptionFor(m, u'q'), 3);
    // The marked one is the toolkit's to answer.
    EXPECT_EQ(unmarkedCaptionFor(m, u'd'), -1);
    EXPECT_EQ(unmarkedCaptionFor(m, u'z'), -1);
    EXPECT_EQ(unmarkedCaptionFor(m, u' '), -1);
    EXPECT_EQ(unmarkedCaptionFor({}, u'a'), -1);
}
