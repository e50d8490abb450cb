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
        if (c.text)
            EXPECT_TRUE(got.text.contains(QString::fromUtf8(c.text))) << got.text.toStdString();
        else
            EXPECT_TRUE(got.text.isEmpty()) << got.text.toStdString();
    }
    // The toolkit's options stay out of the help.
    const QString help = ReadCommandLine({QStringLiteral("vocarama"), QStringLiteral("--help")}).text;
    EXPECT_FALSE(help.contains(QStringLiteral("platform"))) << help.toStdString();
}
