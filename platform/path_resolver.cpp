/*
 * Maps data names to paths, either under the installation directory or under the data disc's drive
 * root. locate() splits the name into components and walks them in order, looking up each one with
 * childOf() and keeping a trail so that ".." can step back. Once the walk is done,
 * leavesDirectory() resolves symbolic links to catch a target that lies outside. resolve() turns
 * any refusal into an InputError.
 */
#include "platform/path_resolver.h"

#include "core/drive_source.h"
#include "core/input_error.h"
#include "platform/ascii_case.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Either separator ends a component, and empty components are dropped: "a\\b//c/" gives a, b, c.
std::vector<std::string> components(std::string_view name)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            if (!current.empty())
                parts.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty())
        parts.push_back(std::move(current));
    return parts;
}

// The entry of `dir` named `part`, exactly when it exists, otherwise the first
// (in name order) that matches it without regard to case.
std::filesystem::path childOf(const std::filesystem::path &dir, const std::string &part)
{
    std::error_code ec;
    std::filesystem::path exact = dir / part;
    // symlink_status counts a dangling link as an existing exact match, and any error counts as
    // absent.
    if (std::filesystem::exists(std::filesystem::symlink_status(exact, ec)))
        return exact;
    std::vector<std::string> matches;
    // Iteration stops at the first error and keeps the matches found so far.
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (sameIgnoringAsciiCase(entry, part))
            matches.push_back(std::move(entry));
    }
    if (matches.empty())
        return exact;
    // Sorting by bytes makes the choice among several case variants independent of directory
    // order.
    std::sort(matches.begin(), matches.end());
    return dir / matches.front();
}

bool within(const std::filesystem::path &file, const std::filesystem::path &dir)
{
    // Components are compared whole, so /a/bc does not lie within /a/b.
    auto f = file.begin();
    for (auto d = dir.begin(); d != dir.end(); ++d, ++f) {
        // A trailing separator of the directory is an empty last component.
        if (d->empty() && std::next(d) == dir.end())
            return true;
        if (f == file.end() || *f != *d)
            return false;
    }
    return true;
}

} // namespace

std::string leavesDirectory(const std::filesystem::path &file, const std::filesystem::path &dir,
                            std::string_view where)
{
    std::error_code ec;
    // weakly_canonical resolves links only in the existing prefix, so a file that does not exist
    // yet can still be checked.
    const std::filesystem::path realDir = std::filesystem::weakly_canonical(dir, ec);
    if (ec)
        return "its directory cannot be found: " + ec.message();
    const std::filesystem::path realFile = std::filesystem::weakly_canonical(file, ec);
    if (ec)
        return "where it leads cannot be found: " + ec.message();
    if (within(realFile, realDir))
        return {};
    return "it leads to \"" + realFile.string() + "\", outside " + std::string(where) + ", through a symbolic link";
}

PathResolver::PathResolver(std::filesystem::path baseDir, DriveSource *drives)
    : baseDir_(std::move(baseDir)), drives_(drives)
{
}

PathResolver::Located PathResolver::locate(std::string_view name, std::optional<char> discDrive) const
{
    std::filesystem::path dir = baseDir_;
    const char *where = "the installation directory";
    Located result;
    if (name.size() >= 2 && name[1] == ':' && isAsciiLetter(name[0])) {
        const char letter = asciiUpper(name[0]);
        // A drive letter other than the data disc's is refused.
        if (!discDrive || asciiUpper(*discDrive) != letter) {
            result.path = std::filesystem::path("/nonexistent-drive-") += std::string(1, letter);
            result.outside = std::string("it names drive ") + letter + ":, which is not the data disc";
            return result;
        }
        std::optional<std::filesystem::path> root = drives_ ? drives_->rootOf(letter) : std::nullopt;
        // A data disc this computer does not have: a path that cannot exist.
        if (!root) {
            result.path = std::filesystem::path("/nonexistent-drive-") += std::string(1, letter);
            return result;
        }
        dir = *root;
        where = "the data disc";
        name.remove_prefix(2);
    } else if (!name.empty() && (name[0] == '/' || name[0] == '\\')) {
        result.path = std::filesystem::path(std::string(name));
        result.outside = "it is an absolute path, outside the installation directory";
        return result;
    }
    const std::filesystem::path top = dir;
    // The components below `top`, ".." taking one back and "." none.
    std::vector<std::filesystem::path> trail{dir};
    for (const std::string &part : components(name)) {
        if (part == ".")
            continue;
        if (part == "..") {
            if (trail.size() == 1) {
                result.path = top;
                result.outside = std::string("\"..\" leads out of ") + where;
                return result;
            }
            trail.pop_back();
            continue;
        }
        trail.push_back(childOf(trail.back(), part));
    }
    result.path = trail.back();
    // A walk that passed the lexical check can still leave through a symbolic link.
    result.outside = leavesDirectory(result.path, top, where);
    return result;
}

std::filesystem::path PathResolver::resolve(std::string_view name, std::string_view namedBy,
                                            std::optional<char> discDrive) const
{
    Located located = locate(name, discDrive);
    if (!located.outside.empty())
        throw InputError(std::string(namedBy), 0,
                         "the file name \"" + std::string(name) + "\" is refused: " + located.outside);
    return std::move(located.path);
}
