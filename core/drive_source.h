#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The computer's drives as a drive list shows them: one text per drive in
// drive-letter order. A removable drive is its letter and colon alone ("D:");
// any other drive is letter, colon, blank and its volume label in square
// brackets ("E: [LEXIDOM]", "C: []" without a label).
class DriveSource {
public:
    virtual ~DriveSource() = default;
    virtual std::vector<std::string> driveList() = 0;
    // The volume label found at the root of the drive, if it has one.
    virtual std::optional<std::string> volumeLabel(char letter) = 0;
    // Where the drive's root lies in the file system.
    virtual std::optional<std::filesystem::path> rootOf(char letter) = 0;
};
