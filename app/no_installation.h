#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

// The desktop's folder dialog, starting in `start`: the folder chosen, or
// empty when the learner cancels.
using FolderChooser = std::function<QString(const QString &start)>;

// The message shown when the program finds no installation in `lookedIn`
// (empty when the working directory could not be read): what is missing and
// what to do about it.
QString NoInstallationText(const std::filesystem::path &lookedIn);

// Says that there is no installation to run in and asks for one: the learner
// chooses an installation directory with the folder dialog (the program then
// starts in it as if it had been named; a cancelled dialog asks again), or
// quits. The directory chosen, or nothing when the learner quits.
std::optional<std::filesystem::path> AskForInstallation(const std::filesystem::path &lookedIn,
                                                        const FolderChooser &chooseFolder);

// The folder dialog of the desktop (its own where the platform has one).
QString ChooseFolderWithDesktopDialog(const QString &start);
