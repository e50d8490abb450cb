#pragma once

#include "platform/sound_system.h"

class PulseServer;

// The sound system of this platform: libsndfile decodes, the sound server
// (PulseAudio, or PipeWire's pulse service) plays. It starts connecting when
// made, so that the connection is made while the windows are built.
class PulseSoundSystem : public SoundSystem {
public:
    PulseSoundSystem();
    ~PulseSoundSystem() override;

    std::unique_ptr<MediaPlayer> makeMediaPlayer() override;
    bool soundDeviceWorks() override;

private:
    std::shared_ptr<PulseServer> server_;
};
