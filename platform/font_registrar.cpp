#include "platform/font_registrar.h"

#include "core/data_file.h"

#include <QFontDatabase>
#include <QString>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isNameChar(unsigned char c)
{
    return c >= 0x21 && c < 0x7F && c != '"' && c != '*' && c != '?' && c != '<' && c != '>' && c != '|';
}

// The entries of a directory, to look names up without regard to case: a
// name that exists with its exact case is taken as it is, otherwise the first
// (in name order) that matches it.
class DirectoryNames {
public:
    explicit DirectoryNames(const std::filesystem::path &dir) : dir_(dir)
    {
        std::error_code ec;
        for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
             it.increment(ec)) {
            std::string name = it->path().filename().string();
            std::string key = lower(name);
            exact_.insert(name);
            auto [at, added] = byLowerCase_.emplace(std::move(key), name);
            if (!added && name < at->second)
                at->second = std::move(name);
        }
    }

    std::filesystem::path find(const std::string &name) const
    {
        if (exact_.count(name))
            return dir_ / name;
        const auto it = byLowerCase_.find(lower(name));
        return it == byLowerCase_.end() ? std::filesystem::path() : dir_ / it->second;
    }

private:
    std::filesystem::path dir_;
    std::set<std::string> exact_;
    std::map<std::string, std::string> byLowerCase_;
};

// No file name on this system is longer.
constexpr std::size_t kMaxFileNameLength = 255;

bool isPathSeparator(unsigned char c)
{
    return c == '\\' || c == '/' || c == ':';
}

bool endsInTtf(const std::string &bytes, std::size_t end)
{
    if (end < 4)
        return false;
    const char *p = bytes.data() + end - 4;
    return p[0] == '.' && (p[1] | 0x20) == 't' && (p[2] | 0x20) == 't' && (p[3] | 0x20) == 'f';
}

} // namespace

// A ".fot" file is a small font resource that carries the name (and often a
// path of the computer it was made on) of the TrueType file it stands for:
// the last component of a run of file-name characters ending in ".ttf"
// ("C:\WINDOWS\SYSTEM\JPN1.TTF" names "JPN1.TTF"). The first such name, in
// the order they stand in the stub, that exists beside it is taken. The stub
// is read in one pass, and a stub beyond kMaxFontStubBytes is not read.
std::filesystem::path trueTypeFileOfStub(const std::filesystem::path &stub)
{
    DataFile in(stub, "font stub");
    const std::optional<std::string> bytes = in.readAll(kMaxFontStubBytes);
    if (!bytes)
        return {};
    std::optional<DirectoryNames> names;
    // Where the current component of the current run of name characters starts.
    std::size_t componentStart = 0;
    for (std::size_t i = 0; i < bytes->size(); ++i) {
        const unsigned char c = static_cast<unsigned char>((*bytes)[i]);
        if (!isNameChar(c) || isPathSeparator(c)) {
            componentStart = i + 1;
            continue;
        }
        const std::size_t end = i + 1;
        const std::size_t length = end - componentStart;
        if (length <= 4 || length > kMaxFileNameLength || !endsInTtf(*bytes, end))
            continue;
        if (!names)
            names.emplace(stub.parent_path().empty() ? std::filesystem::path(".") : stub.parent_path());
        std::filesystem::path found = names->find(bytes->substr(componentStart, length));
        if (!found.empty())
            return found;
    }
    return {};
}

bool QtFontRegistrar::registerFontFile(const std::filesystem::path &file)
{
    std::filesystem::path path = file;
    if (lower(file.extension().string()) == ".fot") {
        path = trueTypeFileOfStub(file);
        if (path.empty())
            return false;
    }
    return QFontDatabase::addApplicationFont(QString::fromStdString(path.string())) >= 0;
}
