#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

// What the command line asks for, read before the program connects to the
// display: the usage and a wrong command line are answered without one. The
// toolkit's own options (-platform, -style, -display ...) are let through
// for it to act on.
struct CommandLine {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    // The installation directory named, if any.
    std::optional<std::filesystem::path> directory;
    // A platform was named with the toolkit's -platform option.
    bool platformNamed = false;
    // --topic N: the topic button (1..20) whose scene opens at the start,
    // without the greeting; none: the learner is greeted.
    std::optional<int> topic;
    // Help: the text to print. UsageError: what is wrong.
    QString text;
};

// Reads `args` (the program's name first).
CommandLine ReadCommandLine(const QStringList &args);
