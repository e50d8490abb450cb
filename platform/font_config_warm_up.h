#pragma once

#include <thread>

// Reads the system's font configuration (fontconfig's configuration files and
// font caches, some milliseconds of work) on a thread of its own while the
// program connects to the window system, so that it is ready when the first
// font is asked for. Start it before the application object; the object
// waits for the reading to end when it is destroyed.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();

    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

private:
    std::thread reader_;
};
