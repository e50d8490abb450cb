/*
 * Turns the argument list into a CommandLine without touching the display. describe registers the
 * program's own options, its optional DIRECTORY and every toolkit option, the latter hidden from
 * the help, so the parser accepts them instead of failing. ReadCommandLine then checks, in a fixed
 * order, parse failure, help, version, how many directories were given and how many and what
 * --topic values were given, and returns at the first that applies. helpText puts the command's
 * own name in the usage line, and topicButton refuses any topic value that is not a plain number
 * in range.
 */
#include "context/command_line.h"

#include "core/capacities.h"

#include <QCommandLineParser>

namespace {

// The options the toolkit takes from the command line itself: those with a
// value, then those without.
constexpr const char *kToolkitValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowtitle", "title", "qwindowicon", "icon", "session", "display", "name", "visual",
    "style", "stylesheet", "qmljsdebugger",
};
// Toolkit options that take no value; registering them keeps a flag such as -sync from being an
// unknown-option error.
constexpr const char *kToolkitFlags[] = {"reverse", "testability", "nograb", "dograb", "sync", "widgetcount"};

void describe(QCommandLineParser &parser)
{
    // The toolkit's options are single-dash words (-platform xcb).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Teaches the vocabulary of a foreign language from scene pictures.\n\n"
                       "Runs in DIRECTORY, the installation directory holding the SceneTi file of an\n"
                       "edition. Without it, runs in the working directory, or in the installed demo\n"
                       "edition when the working directory holds no SceneTi. When there is no\n"
                       "installation to run in, it says so and offers to choose one."));
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Displays this help and exits.")));
    parser.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("Displays version information.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("topic"),
        QStringLiteral("Opens the scene of topic button N (1 to %1, counted down the left column, then the right) at "
                       "once, as if it had been pressed, without the cover and the About window.")
            .arg(kMaxTopicCaptions),
        QStringLiteral("N")));
    parser.addPositionalArgument(QStringLiteral("DIRECTORY"), QStringLiteral("The installation directory to run in."),
                                 QStringLiteral("[DIRECTORY]"));
    // Registering each value option with a value means "-platform xcb" takes "xcb" as its value;
    // otherwise "xcb" would count as the DIRECTORY positional.
    for (const char *name : kToolkitValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : kToolkitFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// The help text, on the command's own name whatever path started it.
QString helpText(const QCommandLineParser &parser)
{
    QString text = parser.helpText();
    // indexOf gives -1 when " [options]" is missing, so the options > 0 test skips the rewrite.
    const qsizetype options = text.indexOf(QStringLiteral(" [options]"));
    if (text.startsWith(QStringLiteral("Usage: ")) && options > 0)
        text.replace(7, options - 7, QStringLiteral("vocarama"));
    return text;
}

// The topic button a --topic value names: its number, digits alone.
std::optional<int> topicButton(const QString &value)
{
    if (value.isEmpty())
        return std::nullopt;
    // Only digits pass, so a signed value such as "+3" is refused here before toInt could read it.
    for (const QChar c : value)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    // A digit string too long for an int leaves ok false and is refused like an out-of-range
    // number.
    const int n = value.toInt(&ok);
    if (!ok || n < 1 || n > kMaxTopicCaptions)
        return std::nullopt;
    return n;
}

} // namespace

CommandLine ReadCommandLine(const QStringList &args)
{
    QCommandLineParser parser;
    describe(parser);
    CommandLine line;
    // Parse failure, such as a value option given without its value, yields the parser's own error
    // text.
    if (!parser.parse(args)) {
        line.action = CommandLine::Action::UsageError;
        line.text = parser.errorText();
        return line;
    }
    // Help wins over every later check, so "--help a b" prints help and not the two-directory
    // error.
    if (parser.isSet(QStringLiteral("help"))) {
        line.action = CommandLine::Action::Help;
        line.text = helpText(parser);
        return line;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        line.action = CommandLine::Action::Version;
        return line;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        line.action = CommandLine::Action::UsageError;
        line.text = QStringLiteral("one installation directory at most, found %1").arg(positional.size());
        return line;
    }
    // values lists each occurrence, so "--topic 3 --topic 4" counts two and is refused.
    const QStringList topics = parser.values(QStringLiteral("topic"));
    if (topics.size() > 1) {
        line.action = CommandLine::Action::UsageError;
        line.text = QStringLiteral("--topic: expected once, found %1 times").arg(topics.size());
        return line;
    }
    if (!topics.isEmpty()) {
        line.topic = topicButton(topics.first());
        if (!line.topic) {
            line.action = CommandLine::Action::UsageError;
            line.text = QStringLiteral("--topic: expected the number of a topic button, 1 to %1; found \"%2\"")
                            .arg(kMaxTopicCaptions)
                            .arg(topics.first());
            return line;
        }
    }
    if (!positional.isEmpty())
        line.directory = std::filesystem::path(positional.first().toStdString());
    // Reports only whether -platform was given; its value is left for the toolkit.
    line.platformNamed = parser.isSet(QStringLiteral("platform"));
    return line;
}
