#pragma once

#include "context/edition.h"
#include "context/shared_state.h"
#include "context/scene_tables.h"
#include "platform/path_resolver.h"

#include <QStringList>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class DriveSource;
class FontRegistrar;
class MediaPlayer;
class MessageService;
class ScreenInfo;
class SoundLoader;

// The services through which the program meets the system. Each can be
// replaced by a test.
struct Services {
    std::unique_ptr<MessageService> messages;
    std::unique_ptr<DriveSource> drives;
    std::unique_ptr<FontRegistrar> fonts;
    std::unique_ptr<ScreenInfo> screen;
    // Makes the media player of a window.
    std::function<std::unique_ptr<MediaPlayer>()> makeMediaPlayer;
    // The creation-time test of the sound device: true when sound can play.
    std::function<bool()> soundDeviceWorks;
    // Ends the program with an exit code (the event loop returns it).
    std::function<void(int)> exitProgram;
};

// How start-up's reading of the configuration ended.
struct ConfigReading {
    // The error that stopped it, as the learner is shown it; none when the
    // whole file was read.
    std::optional<QString> error;
};

// Everything the windows share: the configuration and the hand-over values,
// the main window's state, the open scene's tables, the edition's decisions,
// the screen's list of font names and the services. It holds no windows: the
// windows reach one another through signals connected by the program. One
// object per run; each window gets it at construction.
class AppContext {
public:
    // A context working in `installDir` with the real services of this
    // system, its sound from `sound` (loading, or loaded, elsewhere).
    static std::unique_ptr<AppContext> forSystem(const std::filesystem::path &installDir,
                                                 std::shared_ptr<SoundLoader> sound);
    // A context working in `installDir` whose services the caller sets.
    explicit AppContext(const std::filesystem::path &installDir);
    ~AppContext();

    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    Vx1Basic basic;
    Vx1Top top;
    SceneTables scene;
    // Decided where the configuration is read, before any window is made.
    Edition edition;
    // The screen's sorted list of font names that start-up adds to.
    QStringList screenFontNames;

    Services services;

    // Reads the configuration file into `basic`, looking for the data disc
    // when the file asks for it, and decides `edition` from the language keys
    // read: also after an error, from the keys read before it. Start-up does
    // it once, before it creates the first window; the main window shows the
    // error.
    ConfigReading readConfiguration();

    // Resolves a data-tree name (backslashes, any case, the data disc's
    // drive letter). A name that leads outside the installation directory
    // (or the data disc) raises an InputError naming the configuration.
    std::filesystem::path resolve(std::string_view name) const;
    PathResolver &paths() { return paths_; }

    // Hands a font file to the system for this run: its path goes into
    // buffer `buffer` of FontPaths and `listName` into the screen's sorted list
    // of font names. A font that cannot be registered is passed over; its name
    // is listed all the same, and why it was passed over waits in
    // takeFontProblems() (once a run for each file).
    void registerFont(int buffer, const std::string &path, const QString &listName);
    // The fonts that could not be registered since last asked, one text each
    // naming the file and why ("fonts/riraduri.ttf: cannot open the font:
    // No such file or directory").
    std::vector<std::string> takeFontProblems();

    MessageService &messages() const { return *services.messages; }
    DriveSource *drives() const { return services.drives.get(); }

    void setDrives(std::unique_ptr<DriveSource> drives);

private:
    PathResolver paths_;
    std::set<std::string> reportedFonts_;
    std::vector<std::string> fontProblems_;
};
