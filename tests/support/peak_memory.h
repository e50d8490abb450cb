#pragma once

// How far the test process's peak resident memory rises over a stretch of a
// test, for tests that state a memory budget. The kernel's peak (VmHWM) is
// set back to the memory resident now when the measure starts, so what came
// before the stretch does not count.

#include <cstdio>
#include <fstream>
#include <string>

class PeakMemory {
public:
    PeakMemory() { restart(); }

    // Starts the measure afresh from the memory resident now.
    void restart()
    {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        clear.flush();
        resetWorks_ = static_cast<bool>(clear);
        startKiB_ = statusKiB("VmRSS:");
    }

    // Whether the peak could be set back; without it the growth is unknown.
    bool available() const { return resetWorks_ && startKiB_ > 0; }

    // The rise of the peak above the start, in MiB.
    double growthMiB() const { return (statusKiB("VmHWM:") - startKiB_) / 1024.0; }

private:
    static long statusKiB(const std::string &field)
    {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind(field, 0) == 0)
                return std::stol(line.substr(field.size()));
        return 0;
    }

    bool resetWorks_ = false;
    long startKiB_ = 0;
};
