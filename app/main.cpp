#include "app/no_installation.h"
#include "app/program.h"
#include "context/app_context.h"
#include "context/command_line.h"
#include "context/config_reader.h"
#include "context/start_directory.h"
#include "platform/desktop_identity.h"
#include "platform/font_config_warm_up.h"
#include "platform/path_resolver.h"
#include "platform/sound_loader.h"

#include <QApplication>
#include <QStandardPaths>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kUsageError = 2;

int usageError(const QString &message)
{
    std::fprintf(stderr, "vocarama: %s\nTry 'vocarama --help'.\n", qPrintable(message));
    return kUsageError;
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
    NameDesktopEntry();

    // The command line, and the directory it names, are checked before the
    // display is asked for: a wrong one is answered without a display.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = ReadCommandLine(args);
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(qPrintable(line.text), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::printf("vocarama %s\n", VOCARAMA_VERSION);
        return 0;
    case CommandLine::Action::UsageError:
        return usageError(line.text);
    case CommandLine::Action::Run:
        break;
    }

    const fs::path programDir = programDirectory(argv[0]);
    std::error_code ec;
    const fs::path workingDir = fs::current_path(ec);
    std::vector<fs::path> dataDirs;
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dataDirs.emplace_back(dir.toStdString());
    StartDirectory start = ChooseStartDirectory(line.directory, ec ? fs::path() : workingDir,
                                                DemoEditionCandidates(dataDirs, programDir / VOCARAMA_DEMO_FROM_PROGRAM),
                                                systemProbe());
    if (!start.error.empty())
        return usageError(QString::fromStdString(start.error));

    // X11 (XWayland on a Wayland desktop) unless a platform is named: the
    // windows keep their places and stacking there as the program expects.
    const bool defaultPlatform = !line.platformNamed && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (defaultPlatform)
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");

    // The font configuration is read, and then the sound module loaded,
    // beside the connection to the display.
    auto sound = std::make_shared<SoundLoader>(SoundLoader::candidatesFor(
        programDir, VOCARAMA_SOUND_MODULE_FROM_PROGRAM, VOCARAMA_SOUND_MODULE_FILE));
    FontConfigWarmUp fontConfig([sound] { sound->load(); });
    QApplication app(argc, argv);
    if (defaultPlatform)
        qunsetenv("QT_QPA_PLATFORM"); // not for the programs the desktop starts from here
    QApplication::setApplicationName(QStringLiteral("Vocarama"));
    QApplication::setWindowIcon(ProgramIcon(programDir, VOCARAMA_ICONS_FROM_PROGRAM));

    if (start.none) {
        const std::optional<fs::path> chosen =
            AskForInstallation(start.dir, ChooseFolderWithDesktopDialog);
        if (!chosen) {
            std::fprintf(stderr, "vocarama: %s\n", qPrintable(NoInstallationText(start.dir).section(QLatin1Char('\n'), 0, 0)));
            return kUsageError;
        }
        start.dir = *chosen;
    }
    // The installation directory is the working directory.
    fs::current_path(start.dir, ec);
    if (ec)
        return usageError(QStringLiteral("cannot change to \"%1\": %2")
                              .arg(QString::fromStdString(start.dir.string()), QString::fromStdString(ec.message())));

    auto context = AppContext::forSystem(fs::current_path(), sound);
    Program program(*context);
    return program.run(line.topic);
}
