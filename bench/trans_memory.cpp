// The memory that reading the translation table takes: the demo's dict.txt
// made FACTOR times larger (each data line FACTOR times in a row), read as
// the main window reads it, with the process's peak resident memory above
// what it held before the read, and what the table keeps afterwards.
//
//   vocarama_trans_memory [FACTOR]      (100 by default)
//
// Prints one line of key=value pairs; `peak_ratio` is the peak above the
// baseline divided by the file's size.

#include "demo_data.h"

#include "context/shared_state.h"
#include "core/text_input.h"
#include "mainwindow/trans_reader.h"

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// A field of /proc/self/status, in bytes.
long long statusBytes(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::stoll(line.substr(key.size())) * 1024;
    return -1;
}

// Starts the peak (VmHWM) afresh from what is resident now.
bool resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

} // namespace

int main(int argc, char **argv)
{
    const int factor = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const fs::path demo = bench::demoInstallation("ENGLISH");
    if (!fs::exists(demo / kTransFileName))
        bench::missingDemo(demo);

    const fs::path file = fs::temp_directory_path() / ("vocarama-dict-" + std::to_string(::getpid()) + ".txt");
    {
        // Line by line: no large block is allocated and freed before the
        // measurement (that would move where the allocator places the next).
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        bench::writeScaledTranslationTable(bench::readFile(demo / kTransFileName), factor, out);
    }
    const long long fileSize = static_cast<long long>(fs::file_size(file));

    // The state that holds the table exists before the read, as in the program.
    auto top = std::make_unique<Vx1Top>();
    malloc_trim(0);
    const long long baseline = statusBytes("VmRSS");
    const bool peakReset = resetPeak();
    const long long heapBefore = static_cast<long long>(mallinfo2().uordblks + mallinfo2().hblkhd);

    const auto started = std::chrono::steady_clock::now();
    ReadTrans(TextInput(file, kTransFileName), top->Grid, top->SectionStart);
    const auto took = std::chrono::steady_clock::now() - started;

    const long long peak = statusBytes("VmHWM");
    const long long heapAfter = static_cast<long long>(mallinfo2().uordblks + mallinfo2().hblkhd);
    fs::remove(file);

    const long long peakAbove = peak - baseline;
    std::printf("factor=%d file_bytes=%lld peak_above_baseline=%lld peak_ratio=%.2f kept_heap=%lld kept_ratio=%.2f "
                "read_ms=%.1f%s\n",
                factor, fileSize, peakAbove, static_cast<double>(peakAbove) / static_cast<double>(fileSize),
                heapAfter - heapBefore, static_cast<double>(heapAfter - heapBefore) / static_cast<double>(fileSize),
                std::chrono::duration<double, std::milli>(took).count(),
                peakReset ? "" : " (the peak could not be reset: it counts from the start of the process)");
    return 0;
}
