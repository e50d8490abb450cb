#pragma once

#include <memory>

class MediaPlayer;

// The program's sound: one connection to the sound server for the whole run,
// the start-up test of the sound device, and the players that play through
// the connection. Made by the sound module (sound_loader.h).
class SoundSystem {
public:
    virtual ~SoundSystem() = default;
    // A player of the program's windows; made on the window thread.
    virtual std::unique_ptr<MediaPlayer> makeMediaPlayer() = 0;
    // The creation-time test of the sound device: true when sound can play.
    virtual bool soundDeviceWorks() = 0;
};

// The sound module's one entry: a new sound system, already connecting to
// the server. The caller owns it.
extern "C" SoundSystem *vocarama_open_sound_system();
inline constexpr const char *kSoundSystemEntry = "vocarama_open_sound_system";
