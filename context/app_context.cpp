#include "context/app_context.h"

#include "context/config_reader.h"
#include "core/text_input.h"

#include "context/config_reader.h"
#include "core/input_error.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/mounted_drives.h"
#include "platform/font_registrar.h"
#include "core/media_player.h"
#include "platform/message_service.h"
#include "platform/screen_info.h"
#include "platform/sound_loader.h"
#include "platform/sound_system.h"

AppContext::AppContext(const std::filesystem::path &installDir) : paths_(installDir) {}

AppContext::~AppContext() = default;

std::unique_ptr<AppContext> AppContext::forSystem(const std::filesystem::path &installDir,
                                                  std::shared_ptr<SoundLoader> sound)
{
    auto context = std::make_unique<AppContext>(installDir);
    context->services.messages = std::make_unique<QtMessageService>();
    context->setDrives(std::make_unique<MountedDrives>());
    context->services.fonts = std::make_unique<QtFontRegistrar>(installDir);
    context->services.screen = std::make_unique<QtScreenInfo>();
    // One connection to the sound server for the whole run, made by the
    // sound module while the windows are built; the start-up check and every
    // player use it. Without the module the program runs silent, and says
    // why once.
    context->services.makeMediaPlayer = [sound]() -> std::unique_ptr<MediaPlayer> {
        SoundSystem *system = sound ? sound->system() : nullptr;
        return system ? system->makeMediaPlayer() : nullptr;
    };
    context->services.soundDeviceWorks = [sound] {
        SoundSystem *system = sound ? sound->system() : nullptr;
        if (!system && sound)
            std::fprintf(stderr, "vocarama: %s\n", sound->problem().c_str());
        return system && system->soundDeviceWorks();
    };
    context->services.exitProgram = [](int code) { QCoreApplication::exit(code); };
    return context;
}

ConfigReading AppContext::readConfiguration()
{
    ConfigReading reading;
    try {
        ReadConfig(TextInput(resolve(kConfigFileName), kConfigFileName), drives(), basic);
    } catch (const std::exception &error) {
        reading.error = QString::fromLocal8Bit(error.what());
    }
    edition = Edition::of(basic.LangKey, basic.SecondLang);
    return reading;
}

std::filesystem::path AppContext::resolve(std::string_view name) const
{
    // Every name of the data comes from the configuration, or is one of the
    // program's own below the installation directory.
    const std::optional<char> disc = basic.DiscFound && !basic.DiscDrive.view().empty()
                                         ? std::optional<char>(basic.DiscDrive.view()[0])
                                         : std::nullopt;
    return paths_.resolve(name, kConfigFileName, disc);
}

void AppContext::registerFont(int buffer, const std::string &path, const QString &listName)
{
    if (buffer >= 1 && buffer <= kMaxFontPaths)
        top.FontPaths[buffer] = path;
    // A blank entry of the font list names no file: there is nothing to
    // register, and nothing to tell the learner.
    const std::string::size_type slash = path.find_last_of("/\\");
    const bool namesAFile = path.find_first_not_of(' ', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
    if (services.fonts && namesAFile) {
        std::string problem;
        try {
            problem = services.fonts->registerFontFile(resolve(path));
            if (!problem.empty())
                problem = path + ": " + problem;
        } catch (const InputError &error) {
            problem = error.what();
        }
        // Its words show in another font; why is said once a run.
        if (!problem.empty() && reportedFonts_.insert(path).second)
            fontProblems_.push_back(std::move(problem));
    }
    screenFontNames.insert(std::lower_bound(screenFontNames.begin(), screenFontNames.end(), listName), listName);
}

std::vector<std::string> AppContext::takeFontProblems()
{
    return std::exchange(fontProblems_, {});
}

void AppContext::setDrives(std::unique_ptr<DriveSource> drives)
{
    services.drives = std::move(drives);
    paths_.setDrives(services.drives.get());
}
