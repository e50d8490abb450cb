#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class DriveSource;

// Turns the data tree's file names into paths of this system. Names use
// backslashes or slashes as separators and come from a case-insensitive file
// system ("vxsymbol\world2.BMP"): a component that does not exist with its
// exact case is matched, by ASCII rules, case-insensitively in its
// directory. Relative names resolve against the installation directory;
// "E:\..." resolves below the root of drive E.
//
// A data name stays where the data lies: within the installation directory,
// or within the root of the data disc's drive when the name is one of the
// disc's. An absolute path, a drive that is not the data disc, ".." leading
// out of the directory and a symbolic link whose target lies outside it are
// refused with an InputError naming the file that named it:
//   SceneTi: the file name "..\..\etc\passwd" is refused: ".." leads out of the installation directory
class PathResolver {
public:
    explicit PathResolver(std::filesystem::path baseDir, DriveSource *drives = nullptr);

    // Resolves `name`, which `namedBy` named, with `discDrive` the data
    // disc's drive letter when one is in use.
    std::filesystem::path resolve(std::string_view name, std::string_view namedBy = "SceneTi",
                                  std::optional<char> discDrive = std::nullopt) const;
    // The path `name` stands for and, when it leads outside where it may,
    // why (then the path is not to be opened).
    struct Located {
        std::filesystem::path path;
        std::string outside;
    };
    Located locate(std::string_view name, std::optional<char> discDrive = std::nullopt) const;

    const std::filesystem::path &baseDir() const { return baseDir_; }
    void setDrives(DriveSource *drives) { drives_ = drives; }

private:
    std::filesystem::path baseDir_;
    DriveSource *drives_;
};

// Empty when `file`, its links resolved, lies within `dir` (its links
// resolved too); otherwise a text saying where it leads, to complete a
// message ("it leads to \"/etc/passwd\", outside the directory, through a
// symbolic link"), the directory called `where`.
std::string leavesDirectory(const std::filesystem::path &file, const std::filesystem::path &dir,
                            std::string_view where = "the directory");
