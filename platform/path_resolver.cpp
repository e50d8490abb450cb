#include "platform/path_resolver.h"

#include "core/drive_source.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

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
    if (part == "." || part == ".." || std::filesystem::exists(std::filesystem::symlink_status(exact, ec)))
        return exact;
    std::vector<std::string> matches;
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (sameIgnoringCase(entry, part))
            matches.push_back(std::move(entry));
    }
    if (matches.empty())
        return exact;
    std::sort(matches.begin(), matches.end());
    return dir / matches.front();
}

} // namespace

PathResolver::PathResolver(std::filesystem::path baseDir, DriveSource *drives)
    : baseDir_(std::move(baseDir)), drives_(drives)
{
}

std::filesystem::path PathResolver::resolve(std::string_view name) const
{
    std::filesystem::path dir = baseDir_;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        std::optional<std::filesystem::path> root = drives_ ? drives_->rootOf(letter) : std::nullopt;
        // A drive this computer does not have: a path that cannot exist.
        dir = root ? *root : std::filesystem::path("/nonexistent-drive-") += std::string(1, letter);
        name.remove_prefix(2);
    } else if (!name.empty() && (name[0] == '/' )) {
        dir = "/";
    }
    for (const std::string &part : components(name))
        dir = childOf(dir, part);
    return dir;
}
