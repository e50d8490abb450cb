#pragma once

#include <QIcon>

#include <filesystem>

// The id of the desktop entry (org.vocarama.Vocarama.desktop), which is also
// the name of the icon.
inline constexpr const char *kDesktopEntryId = "org.vocarama.Vocarama";

// Before the application object: the desktop entry the windows belong to
// (the Wayland app id; docks group the windows with their launcher by it).
void NameDesktopEntry();

// The program's icon: the installed one from the icon theme, or else the
// pictures installed with the program (`iconsFromProgram`, relative to the
// program's directory `programDir`, holding hicolor's NxN/apps/ folders), or
// else those of a build tree (data/icons/NxN/). A null icon when none is found.
QIcon ProgramIcon(const std::filesystem::path &programDir, const std::filesystem::path &iconsFromProgram);
