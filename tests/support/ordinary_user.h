#pragma once

// Runs a piece of a test as someone folders' permissions apply to. Under
// root (as in CI), on a thread of its own whose file-system identity is
// "nobody" while the rest of the test program stays root; otherwise as it
// is.

#include <functional>
#include <sys/fsuid.h>
#include <thread>
#include <unistd.h>

inline void asOrdinaryUser(const std::function<void()> &work)
{
    if (::geteuid() != 0) {
        work();
        return;
    }
    std::thread thread([&] {
        ::setfsgid(65534);
        ::setfsuid(65534);
        work();
        ::setfsuid(0);
        ::setfsgid(0);
    });
    thread.join();
}
