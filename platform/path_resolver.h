#pragma once

#include <filesystem>
#include <string_view>

class DriveSource;

// Turns the data tree's file names into paths of this system. Names use
// backslashes or slashes as separators and come from a case-insensitive file
// system ("vxsymbol\world2.BMP"): a component that does not exist with its
// exact case is matched case-insensitively in its directory. Relative names
// resolve against the installation directory; "E:\..." resolves below the
// root of drive E.
class PathResolver {
public:
    explicit PathResolver(std::filesystem::path baseDir, DriveSource *drives = nullptr);

    std::filesystem::path resolve(std::string_view name) const;
    const std::filesystem::path &baseDir() const { return baseDir_; }
    void setDrives(DriveSource *drives) { drives_ = drives; }

private:
    std::filesystem::path baseDir_;
    DriveSource *drives_;
};
