#pragma once

#include <stdexcept>
#include <string>

// A data file could not be read as expected. The text names the file, the
// line (when there is one) and what was expected, for example
//   SceneTi, line 14: expected a whole number, found "abc"
class InputError : public std::runtime_error {
public:
    InputError(std::string file, int line, const std::string &what);

    const std::string &file() const { return file_; }
    int line() const { return line_; }

private:
    std::string file_;
    int line_;
};
