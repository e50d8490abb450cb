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

// The mounted file systems of this computer, each given a drive letter from C
// on, in the order of their mount points. Labels come from the by-label
// directory of the device manager (or the file system's own label link).
class MountedDrives : public DriveSource {
public:
    explicit MountedDrives(std::filesystem::path mountTable = "/proc/self/mounts",
                           std::filesystem::path byLabelDir = "/dev/disk/by-label");

    std::vector<std::string> driveList() override;
    std::optional<std::string> volumeLabel(char letter) override;
    std::optional<std::filesystem::path> rootOf(char letter) override;

    struct Drive {
        char letter = 0;
        std::string device;
        std::filesystem::path mountPoint;
        std::string label;
        bool removable = false;
    };
    const std::vector<Drive> &drives();

private:
    void scan();

    std::filesystem::path mountTable_;
    std::filesystem::path byLabelDir_;
    std::vector<Drive> drives_;
    bool scanned_ = false;
};
