// The sound module: the program's sound system and the libraries it plays
// with (libpulse, libsndfile and its codecs), loaded beside the program so
// that they load on a thread of their own while the first window is built.

#include "platform/pulse_sound_system.h"

extern "C" __attribute__((visibility("default"))) SoundSystem *vocarama_open_sound_system()
{
    return new PulseSoundSystem();
}
