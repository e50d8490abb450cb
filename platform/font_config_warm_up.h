#pragma once

#include <functional>
#include <thread>

// Reads the system's font configuration (fontconfig's configuration files and
// font caches, some milliseconds of work) on a thread of its own while the
// program connects to the window system, so that it is ready when the first
// font is asked for; then runs `next` on the same thread (the program loads
// its sound there). Start it before the application object; the object
// waits for the thread to end when it is destroyed. Should no thread start,
// `next` does not run: what it makes must be made where it is needed.
class FontConfigWarmUp {
public:
    explicit FontConfigWarmUp(std::function<void()> next = {});
    ~FontConfigWarmUp();

    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

private:
    std::thread reader_;
};
