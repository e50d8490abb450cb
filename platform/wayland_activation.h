#pragma once

// Whether the Wayland compositor the program runs on lets a client bring its
// own windows to the front (the xdg-activation protocol). Asked once, on a
// connection of its own; false off Wayland.
bool CompositorActivatesWindows();
