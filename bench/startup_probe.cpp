// Starts a program and times it from exec to its first window mapped on the
// X server, then lets it run a moment longer, ends it and reports its peak
// resident memory.
//
//   vocarama_startup_probe [--cwd DIR] [--settle MS] [--timeout MS] -- PROGRAM [ARGUMENTS...]
//
// Prints one line: "map_ms=<ms> maxrss_kib=<KiB>", or "failed=<why>" and
// exits with 1. The window counts when the server maps a top-level window
// whose _NET_WM_PID is the started process; the clock starts just before
// the fork that execs it. Runs on $DISPLAY; a window manager is not needed.

#include <xcb/xcb.h>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: vocarama_startup_probe [--cwd DIR] [--settle MS] [--timeout MS] -- PROGRAM [ARGS...]\n");
    std::exit(2);
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return a;
}

// The _NET_WM_PID of `window`, or -1.
long windowPid(xcb_connection_t *c, xcb_window_t window, xcb_atom_t pidAtom)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    long pid = -1;
    if (reply && xcb_get_property_value_length(reply) >= 4)
        pid = *static_cast<std::uint32_t *>(xcb_get_property_value(reply));
    std::free(reply);
    return pid;
}

int finish(pid_t child, const char *failure, double mapMs)
{
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    pid_t done = 0;
    while ((done = wait4(child, &status, WNOHANG, &usage)) == 0 && Clock::now() < deadline)
        usleep(2000);
    if (done == 0) {
        kill(child, SIGKILL);
        wait4(child, &status, 0, &usage);
    }
    if (failure) {
        std::printf("failed=%s\n", failure);
        return 1;
    }
    std::printf("map_ms=%.3f maxrss_kib=%ld\n", mapMs, usage.ru_maxrss);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::string cwd;
    int settleMs = 500;
    int timeoutMs = 15000;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--")
            break;
        if (i + 1 >= argc)
            usage();
        if (arg == "--cwd")
            cwd = argv[++i];
        else if (arg == "--settle")
            settleMs = std::atoi(argv[++i]);
        else if (arg == "--timeout")
            timeoutMs = std::atoi(argv[++i]);
        else
            usage();
    }
    if (i + 1 >= argc)
        usage();
    char **program = argv + i + 1;

    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::printf("failed=no X display\n");
        return 1;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID"); // a round trip: the mask is in force from here on

    const auto started = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::printf("failed=fork\n");
        return 1;
    }
    if (child == 0) {
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(126);
        execvp(program[0], program);
        _exit(127);
    }

    const auto deadline = started + std::chrono::milliseconds(timeoutMs);
    std::vector<xcb_window_t> checked;
    for (;;) {
        xcb_generic_event_t *event = xcb_poll_for_event(c);
        if (!event) {
            if (xcb_connection_has_error(c))
                return finish(child, "the X connection broke", 0);
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return finish(child, "no window was mapped in time", 0);
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                std::printf("failed=the program ended before it mapped a window\n");
                return 1;
            }
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::min<long long>(left, 50)));
            continue;
        }
        const auto at = Clock::now();
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t *>(event)->window : 0;
        std::free(event);
        if (!mapped)
            continue;
        if (windowPid(c, window, pidAtom) != child)
            continue;
        const double mapMs = std::chrono::duration<double, std::milli>(at - started).count();
        usleep(static_cast<useconds_t>(settleMs) * 1000);
        const int rc = finish(child, nullptr, mapMs);
        xcb_disconnect(c);
        return rc;
    }
}
