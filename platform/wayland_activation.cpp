/*
 * Asks the Wayland compositor whether it offers xdg_activation_v1. It does this on a second
 * connection of its own, using libwayland-client found at run time through dlopen and dlsym, and
 * reads the globals the registry announces. askCompositor returns false when the library, any
 * symbol, the connection or the registry is missing.
 */
#include "platform/wayland_activation.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstring>
#include <dlfcn.h>

namespace {

// The few calls of libwayland-client this needs, taken from the library the
// toolkit's Wayland platform has loaded already: the program does not link
// it, so that it costs nothing on X11.
struct wl_display;
struct wl_proxy;
struct wl_interface;

// Laid out as the registry's listener: one function pointer per event, in the order the registry
// sends them, so that it can be passed as the array wl_proxy_add_listener takes.
struct RegistryListener {
    void (*global)(void *data, wl_proxy *registry, std::uint32_t name, const char *interface, std::uint32_t version);
    void (*globalRemove)(void *data, wl_proxy *registry, std::uint32_t name);
};

// The number of the get_registry request on the display object in the core Wayland protocol.
constexpr std::uint32_t kDisplayGetRegistry = 1;

bool askCompositor()
{
    // RTLD_NOLOAD only finds a library that is already in the process; the second call loads it
    // when it is not. Either open is balanced by the dlclose at the end.
    void *lib = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib)
        lib = dlopen("libwayland-client.so.0", RTLD_LAZY);
    if (!lib)
        return false;
    auto connect = reinterpret_cast<wl_display *(*)(const char *)>(dlsym(lib, "wl_display_connect"));
    auto roundtrip = reinterpret_cast<int (*)(wl_display *)>(dlsym(lib, "wl_display_roundtrip"));
    auto disconnect = reinterpret_cast<void (*)(wl_display *)>(dlsym(lib, "wl_display_disconnect"));
    auto marshal = reinterpret_cast<wl_proxy *(*)(wl_proxy *, std::uint32_t, const wl_interface *, std::uint32_t,
                                                  std::uint32_t, ...)>(dlsym(lib, "wl_proxy_marshal_flags"));
    auto version = reinterpret_cast<std::uint32_t (*)(wl_proxy *)>(dlsym(lib, "wl_proxy_get_version"));
    auto addListener =
        reinterpret_cast<int (*)(wl_proxy *, void (**)(void), void *)>(dlsym(lib, "wl_proxy_add_listener"));
    auto destroy = reinterpret_cast<void (*)(wl_proxy *)>(dlsym(lib, "wl_proxy_destroy"));
    auto registryInterface = static_cast<const wl_interface *>(dlsym(lib, "wl_registry_interface"));
    bool offered = false;
    if (connect && roundtrip && disconnect && marshal && version && addListener && destroy && registryInterface) {
        // A null name connects to the display the environment names. This is a connection apart
        // from the toolkit's, so the toolkit's event queue is left alone.
        if (wl_display *display = connect(nullptr)) {
            auto *asDisplay = reinterpret_cast<wl_proxy *>(display);
            wl_proxy *registry =
                marshal(asDisplay, kDisplayGetRegistry, registryInterface, version(asDisplay), 0, nullptr);
            static const RegistryListener listener{
                [](void *data, wl_proxy *, std::uint32_t, const char *interface, std::uint32_t) {
                    if (std::strcmp(interface, "xdg_activation_v1") == 0)
                        *static_cast<bool *>(data) = true;
                },
                [](void *, wl_proxy *, std::uint32_t) {}};
            if (registry) {
                addListener(registry, reinterpret_cast<void (**)(void)>(const_cast<RegistryListener *>(&listener)),
                            &offered);
                // One round trip returns once the server has answered the registry request, by
                // which time every global it announces has reached the listener and set `offered`.
                roundtrip(display);
                destroy(registry);
            }
            disconnect(display);
        }
    }
    dlclose(lib);
    return offered;
}

} // namespace

// Off Wayland it returns before the library is touched; on Wayland the first call asks, and every
// later call reuses that answer.
bool CompositorActivatesWindows()
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return false;
    static const bool offered = askCompositor();
    return offered;
}
