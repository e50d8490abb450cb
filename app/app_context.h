#pragma once

#include "app/shared_state.h"
#include "platform/path_resolver.h"

#include <QStringList>

#include <filesystem>
#include <functional>
#include <memory>

class DriveSource;
class FontRegistrar;
class MediaPlayer;
class MessageService;
class QWidget;
class ScreenInfo;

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

// The windows created at start, for the windows that show one another.
struct Windows {
    QWidget *main = nullptr;
    QWidget *dictionary = nullptr;
    QWidget *scene = nullptr;
    QWidget *quiz = nullptr;
    QWidget *cover = nullptr;
    QWidget *about = nullptr;
};

// Everything the windows share: the state of the three shared units, the
// screen's list of font names, the services and the windows. One object per
// run of the program; each window gets it at construction.
class AppContext {
public:
    // A context working in `installDir` with the real services of this system.
    static std::unique_ptr<AppContext> forSystem(const std::filesystem::path &installDir);
    // A context working in `installDir` whose services the caller sets.
    explicit AppContext(const std::filesystem::path &installDir);
    ~AppContext();

    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    Vx1Basic basic;
    Vx1Top top;
    Face1 face;
    // The screen's sorted list of font names that start-up adds to.
    QStringList screenFontNames;

    Services services;
    Windows windows;

    // Resolves a data-tree name (backslashes, any case, drive letters).
    std::filesystem::path resolve(std::string_view name) const;
    PathResolver &paths() { return paths_; }

    MessageService &messages() const { return *services.messages; }
    DriveSource *drives() const { return services.drives.get(); }

    void setDrives(std::unique_ptr<DriveSource> drives);

private:
    PathResolver paths_;
};
