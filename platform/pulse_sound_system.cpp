/*
 * Makes one server and starts its connection at once; every player and the device check share it.
 */
#include "platform/pulse_sound_system.h"

#include "platform/pulse_media_player.h"
#include "platform/pulse_server.h"
#include "platform/sound_device.h"

PulseSoundSystem::PulseSoundSystem() : server_(std::make_shared<PulseServer>())
{
    server_->connectSoon();
}

PulseSoundSystem::~PulseSoundSystem() = default;

std::unique_ptr<MediaPlayer> PulseSoundSystem::makeMediaPlayer()
{
    return std::make_unique<PulseMediaPlayer>(server_);
}

bool PulseSoundSystem::soundDeviceWorks()
{
    // The check runs on the shared server, so a connection it makes stays for later plays.
    return ::soundDeviceWorks(*server_);
}
