#pragma once

#include <chrono>

class PulseServer;

// The creation-time test of the sound device: true when the sound server
// (PulseAudio, or PipeWire's pulse service) takes a connection and a playback
// stream on its default output. Plays nothing. Gives up after `limit`, so a
// missing or stuck server never holds up the caller for longer.
//
// Through `server`, the connection the test makes (or finds made) stays for
// the plays that follow; without it, the test connects on its own and lets go.
bool soundDeviceWorks(PulseServer &server, std::chrono::milliseconds limit = std::chrono::milliseconds(2000));
bool soundDeviceWorks(std::chrono::milliseconds limit = std::chrono::milliseconds(2000));
