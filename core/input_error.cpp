/*
 * Builds InputError's message from file, line and text; a line of 0 or less leaves the line out,
 * giving "file: what".
 */
#include "core/input_error.h"

namespace {
std::string compose(const std::string &file, int line, const std::string &what)
{
    if (line > 0)
        return file + ", line " + std::to_string(line) + ": " + what;
    return file + ": " + what;
}
}

InputError::InputError(std::string file, int line, const std::string &what)
    : std::runtime_error(compose(file, line, what)), file_(std::move(file)), line_(line)
{
}
