#include "context/app_context.h"
#include "context/config_reader.h"
#include "app/program.h"
#include "context/start_directory.h"
#include "platform/font_config_warm_up.h"
#include "platform/path_resolver.h"
#include "platform/sound_loader.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStandardPaths>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kUsageError = 2;

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Teaches the vocabulary of a foreign language from scene pictures.\n\n"
                       "Runs in DIRECTORY, the installation directory holding the SceneTi file of an\n"
                       "edition. Without it, runs in the working directory, or in the installed demo\n"
                       "edition when the working directory holds no SceneTi."));
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Displays this help and exits.")));
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("DIRECTORY"), QStringLiteral("The installation directory to run in."),
                                 QStringLiteral("[DIRECTORY]"));
}

// The help text, on the command's own name whatever path started it.
void printHelp(const QCommandLineParser &parser)
{
    QString text = parser.helpText();
    const qsizetype options = text.indexOf(QStringLiteral(" [options]"));
    if (text.startsWith(QStringLiteral("Usage: ")) && options > 0)
        text.replace(7, options - 7, QStringLiteral("vocarama"));
    std::fputs(qPrintable(text), stdout);
}

void printVersion()
{
    std::printf("vocarama %s\n", VOCARAMA_VERSION);
}

int usageError(const QString &message)
{
    std::fprintf(stderr, "vocarama: %s\nTry 'vocarama --help'.\n", qPrintable(message));
    return kUsageError;
}

// --help and --version answer without a display. Arguments this parser does
// not know may be the toolkit's own (-platform, -style ...); they are left
// for the full parse once the application exists.
// --help and --version, when asked for: the exit code once answered.
std::optional<int> answerHelpOrVersion(const QCommandLineParser &parser)
{
    if (parser.isSet(QStringLiteral("help"))) {
        printHelp(parser);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        printVersion();
        return 0;
    }
    return std::nullopt;
}

std::optional<int> answerWithoutDisplay(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(args))
        return std::nullopt;
    return answerHelpOrVersion(parser);
}

// The directory of the running program, before the application object
// exists to say it.
fs::path programDirectory(const char *argv0)
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = fs::absolute(argv0, ec);
    return self.parent_path();
}

StartProbe systemProbe()
{
    return {[](const fs::path &p) {
                std::error_code ec;
                const fs::file_status status = fs::status(p, ec);
                if (ec || !fs::exists(status))
                    return StartProbe::Kind::Missing;
                return fs::is_directory(status) ? StartProbe::Kind::Directory : StartProbe::Kind::Other;
            },
            [](const fs::path &dir) {
                std::error_code ec;
                return fs::exists(PathResolver(dir).locate(kConfigFileName).path, ec);
            }};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication::setApplicationName(QStringLiteral("Vocarama"));
    QApplication::setApplicationVersion(QStringLiteral(VOCARAMA_VERSION));
    if (const std::optional<int> answered = answerWithoutDisplay(argc, argv))
        return *answered;

    // The font configuration is read, and then the sound module loaded,
    // beside the connection to the display.
    auto sound = std::make_shared<SoundLoader>(SoundLoader::candidatesFor(
        programDirectory(argv[0]), VOCARAMA_SOUND_MODULE_FROM_PROGRAM, VOCARAMA_SOUND_MODULE_FILE));
    FontConfigWarmUp fontConfig([sound] { sound->load(); });
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vocarama"));
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(QApplication::arguments()))
        return usageError(parser.errorText());
    if (const std::optional<int> answered = answerHelpOrVersion(parser))
        return *answered;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return usageError(QStringLiteral("one installation directory at most, found %1").arg(positional.size()));

    std::optional<fs::path> argument;
    if (!positional.isEmpty())
        argument = fs::path(positional.first().toStdString());
    std::error_code ec;
    const fs::path workingDir = fs::current_path(ec);
    std::vector<fs::path> dataDirs;
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dataDirs.emplace_back(dir.toStdString());
    const fs::path installedDemo =
        fs::path(QApplication::applicationDirPath().toStdString()) / VOCARAMA_DEMO_FROM_PROGRAM;
    const StartDirectory start = ChooseStartDirectory(argument, ec ? fs::path() : workingDir,
                                                      DemoEditionCandidates(dataDirs, installedDemo), systemProbe());
    if (!start.error.empty())
        return usageError(QString::fromStdString(start.error));
    // The installation directory is the working directory.
    fs::current_path(start.dir, ec);
    if (ec)
        return usageError(QStringLiteral("cannot change to \"%1\": %2")
                              .arg(QString::fromStdString(start.dir.string()), QString::fromStdString(ec.message())));

    auto context = AppContext::forSystem(fs::current_path(), sound);
    Program program(*context);
    return program.run();
}
