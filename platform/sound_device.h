#pragma once

#include <chrono>

// The creation-time test of the sound device: true when the sound server
// (PulseAudio, or PipeWire's pulse service) takes a connection and a playback
// stream on its default output. Plays nothing. Gives up after `limit`, so a
// missing or stuck server never holds up the caller for longer.
bool soundDeviceWorks(std::chrono::milliseconds limit = std::chrono::milliseconds(2000));
