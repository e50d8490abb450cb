#include "context/command_line.h"

#include <gtest/gtest.h>

TEST(CommandLine, AnswersTheUsageAndLetsTheToolkitsOptionsThrough)
{
    using Action = CommandLine::Action;
    struct Case {
        QStringList args; // after the program's name
        Action action;
        const char *directory; // null: none named
        bool platformNamed;
        const char *text; // contained in the help or the error; null: empty
        int topic = 0;    // the topic button opened at the start; 0: none
    } cases[] = {
        {{}, Action::Run, nullptr, false, nullptr},
        {{"/srv/Span"}, Action::Run, "/srv/Span", false, nullptr},
        {{"--", "-odd name"}, Action::Run, "-odd name", false, nullptr},
        // Two directories, or an option nobody knows: the usage error.
        {{"a", "b"}, Action::UsageError, nullptr, false, "one installation directory at most, found 2"},
        {{"--frobnicate"}, Action::UsageError, nullptr, false, "frobnicate"},
        {{"-x", "a"}, Action::UsageError, nullptr, false, "'x'"},
        // The toolkit's options, single- or double-dash, with their values.
        {{"-platform", "wayland", "/srv/Span"}, Action::Run, "/srv/Span", true, nullptr},
        {{"--platform", "xcb"}, Action::Run, nullptr, true, nullptr},
        {{"-platform=offscreen"}, Action::Run, nullptr, true, nullptr},
        {{"-style", "fusion", "-reverse", "-display", ":3", "-name", "voc", "dir"}, Action::Run, "dir", false, nullptr},
        {{"-platform"}, Action::UsageError, nullptr, false, "platform"},
        // A toolkit option does not count as a directory.
        {{"-style", "fusion", "a", "b"}, Action::UsageError, nullptr, false, "found 2"},
        {{"--help"}, Action::Help, nullptr, false, "Usage: vocarama [options] [DIRECTORY]"},
        {{"-h", "a", "b"}, Action::Help, nullptr, false, "DIRECTORY"},
        {{"--version"}, Action::Version, nullptr, false, nullptr},
        // The topic opened at the start: a topic button's number, 1 to 20.
        {{"--topic", "2", "/srv/Span"}, Action::Run, "/srv/Span", false, nullptr, 2},
        {{"/srv/Span", "--topic=20"}, Action::Run, "/srv/Span", false, nullptr, 20},
        {{"-topic", "1"}, Action::Run, nullptr, false, nullptr, 1},
        {{"--topic", "011", "-platform", "xcb"}, Action::Run, nullptr, true, nullptr, 11},
        {{"--topic", "0"}, Action::UsageError, nullptr, false, "--topic: expected the number of a topic button, 1 to 20; found \"0\""},
        {{"--topic", "21", "dir"}, Action::UsageError, nullptr, false, "--topic: expected the number of a topic button, 1 to 20; found \"21\""},
        {{"--topic", "-3"}, Action::UsageError, nullptr, false, "found \"-3\""},
        {{"--topic", "+3"}, Action::UsageError, nullptr, false, "found \"+3\""},
        {{"--topic", " 3"}, Action::UsageError, nullptr, false, "found \" 3\""},
        {{"--topic", "2.0"}, Action::UsageError, nullptr, false, "found \"2.0\""},
        {{"--topic", "Kitchen"}, Action::UsageError, nullptr, false, "found \"Kitchen\""},
        {{"--topic="}, Action::UsageError, nullptr, false, "--topic: expected the number"},
        {{"--topic", "99999999999"}, Action::UsageError, nullptr, false, "found \"99999999999\""},
        {{"--topic", "2", "--topic", "3"}, Action::UsageError, nullptr, false, "--topic: expected once, found 2 times"},
        {{"--topic"}, Action::UsageError, nullptr, false, "'--topic'"},
        // The help and the version are answered whatever else is wrong.
        {{"--help", "--topic", "x"}, Action::Help, nullptr, false, "--topic <N>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CommandLine got = ReadCommandLine(QStringList{QStringLiteral("/usr/bin/vocarama")} + c.args);
        EXPECT_EQ(got.action, c.action);
        if (c.directory) {
            ASSERT_TRUE(got.directory.has_value());
            EXPECT_EQ(got.directory->string(), c.directory);
        } else {
            EXPECT_FALSE(got.directory.has_value());
        }
        EXPECT_EQ(got.platformNamed, c.platformNamed);
        EXPECT_EQ(got.topic.value_or(0), c.topic);
        if (c.text)
            EXPECT_TRUE(got.text.contains(QString::fromUtf8(c.text))) << got.text.toStdString();
        else
            EXPECT_TRUE(got.text.isEmpty()) << got.text.toStdString();
    }
    // The toolkit's options stay out of the help.
    const QString help = ReadCommandLine({QStringLiteral("vocarama"), QStringLiteral("--help")}).text;
    EXPECT_FALSE(help.contains(QStringLiteral("platform"))) << help.toStdString();
}
