/*
 * Tests TextInput, which reads whole numbers, cut text and lines from text held in memory, and
 * names its faults by file and line number. ReadInt skips blanks and line ends and stops right
 * after the number. ReadText reads on within the current line, and NextLine and ReadLine move past
 * its end. Reading past the end gives empty texts. Copies share one text but each keeps its own
 * place.
 */
#include "app/input_error.h"
#include "app/text_input.h"

#include <gtest/gtest.h>

TEST(TextInput, ReadsNumbersAcrossBlanksAndLineEnds)
{
    TextInput in = TextInput::fromText("  12\t-3\r\n\r\n +7 rest of line\r\n", "f");
    EXPECT_EQ(in.ReadInt(), 12);
    EXPECT_EQ(in.ReadInt(), -3);
    EXPECT_EQ(in.ReadInt(), 7);
    EXPECT_EQ(in.line(), 3);
    // The position stays behind the number: the rest of the line follows.
    EXPECT_EQ(in.ReadText(100), " rest of line");
    // The "\r\n" after " rest of line" is still unread; NextLine consumes it and leaves nothing.
    EXPECT_TRUE(in.Eof() == false);
    in.NextLine();
    EXPECT_TRUE(in.Eof());
}

TEST(TextInput, RejectsWhatIsNotAWholeNumber)
{
    struct Case {
        const char *text, *message;
    } cases[] = {
        {"abc", "f, line 1: expected a whole number, found \"abc\""},
        {"\r\n12x", "f, line 2: expected a whole number, found \"12x\""},
        {"1.5", "f, line 1: expected a whole number, found \"1.5\""},
        {"99999999999", "f, line 1: expected a whole number, found \"99999999999\", which is too large"},
        {"", "f, line 1: expected a whole number, found the end of the file"},
        {"\r\n  \r\n", "f, line 2: expected a whole number, found the end of the file"},
    };
    for (const auto &c : cases) {
        TextInput in = TextInput::fromText(c.text, "f");
        try {
            in.ReadInt();
            ADD_FAILURE() << c.text;
        } catch (const InputError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(TextInput, TextLinesAreCutAndKeepLeadingBlanks)
{
    TextInput in = TextInput::fromText(" Living Room and more\r\n\r\nlast", "f");
    EXPECT_EQ(in.ReadTextLine(8), " Living ");
    EXPECT_EQ(in.ReadTextLine(8), "");
    EXPECT_FALSE(in.Eof());
    EXPECT_EQ(in.ReadLine(), "last");
    EXPECT_TRUE(in.Eof());
    // Reading past the end gives empty texts, never an error.
    EXPECT_EQ(in.ReadLine(), "");
}

TEST(TextInput, EveryLineEndIsALineEnd)
{
    // "\r", "\n" and "\r\n" each end one line, so the text holds four lines.
    TextInput in = TextInput::fromText("a\rb\nc\r\nd", "f");
    EXPECT_EQ(in.ReadLine(), "a");
    EXPECT_EQ(in.ReadLine(), "b");
    EXPECT_EQ(in.ReadLine(), "c");
    EXPECT_EQ(in.ReadLine(), "d");
    EXPECT_TRUE(in.Eof());
}

TEST(TextInput, AFinalEmptyLineIsALineOfItsOwn)
{
    // After "a\r\n" nothing is left, but "a\r\n\r\n" still holds an empty second line.
    TextInput ended = TextInput::fromText("a\r\n", "f");
    ended.ReadLine();
    EXPECT_TRUE(ended.Eof());
    TextInput extra = TextInput::fromText("a\r\n\r\n", "f");
    extra.ReadLine();
    EXPECT_FALSE(extra.Eof());
    EXPECT_EQ(extra.ReadLine(), "");
    EXPECT_TRUE(extra.Eof());
}

TEST(TextInput, LineViewsReadAsLinesDo)
{
    // None of these texts has as many as 8 lines, so the loop also compares the readers after the
    // end.
    const char *texts[] = {"a\rb\nc\r\nd", "\r\n\r\nx\r\n", "one\r\r\ntwo\n\rthree\r", "", "\n", "tail"};
    for (const char *text : texts) {
        TextInput lines = TextInput::fromText(text, "f");
        TextInput views = TextInput::fromText(text, "f");
        // A line begun with ReadText is read on from where it stands.
        if (!lines.Eof()) {
            EXPECT_EQ(lines.ReadText(1), views.ReadText(1));
        }
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(lines.Eof(), views.Eof()) << text << ", line " << i;
            EXPECT_EQ(lines.line(), views.line()) << text << ", line " << i;
            EXPECT_EQ(lines.ReadLine(), views.ReadLineView()) << text << ", line " << i;
        }
    }
}

TEST(TextInput, CopiesShareTheTextAndKeepTheirOwnPlace)
{
    TextInput first = TextInput::fromText("1\r\n2\r\n3\r\n", "f");
    EXPECT_EQ(first.ReadIntLine(), 1);
    TextInput second = first;
    EXPECT_EQ(second.ReadIntLine(), 2);
    EXPECT_EQ(second.ReadIntLine(), 3);
    EXPECT_TRUE(second.Eof());
    EXPECT_EQ(first.ReadIntLine(), 2);
    EXPECT_EQ(first.text(), second.text());
    // Views stay good as long as the text does, whoever read them.
    const std::string_view view = TextInput(first).ReadLineView();
    EXPECT_EQ(view, "3");
}
