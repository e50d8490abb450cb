#pragma once

#include "core/drive_source.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
