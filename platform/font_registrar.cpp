#include "platform/font_registrar.h"

#include "core/data_file.h"
#include "platform/ascii_case.h"
#include "platform/path_resolver.h"

#include <QFontDatabase>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

std::string lower(std::string_view text)
{
    return asciiLowered(text);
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
std::filesystem::path trueTypeFileOfStub(const std::filesystem::path &stub, std::string *problem)
{
    DataFile in(stub, "font stub");
    const std::optional<std::string> bytes = in.readAll(kMaxFontStubBytes);
    if (!bytes) {
        if (problem)
            *problem = in.problem();
        return {};
    }
    // The first name it carries, for the message should none be found.
    std::string firstName;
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
        const std::string name = bytes->substr(componentStart, length);
        std::filesystem::path found = names->find(name);
        if (!found.empty())
            return found;
        if (firstName.empty())
            firstName = name;
    }
    if (problem)
        *problem = firstName.empty() ? "the font stub names no TrueType file"
                                     : "the font stub names \"" + firstName + "\", which is not beside it";
    return {};
}

namespace {

std::uint32_t bigEndian32(const unsigned char *p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

constexpr std::uint32_t tag(const char (&t)[5])
{
    return std::uint32_t(std::uint8_t(t[0])) << 24 | std::uint32_t(std::uint8_t(t[1])) << 16 |
           std::uint32_t(std::uint8_t(t[2])) << 8 | std::uint32_t(std::uint8_t(t[3]));
}

std::string tagText(std::uint32_t value)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((value >> shift) & 0xff);
        text += c >= 0x20 && c < 0x7f ? c : '?';
    }
    return text;
}

// The table directory of the font at `offset`: every table within the file.
std::string tableProblem(DataFile &in, std::uint64_t offset)
{
    const std::uint64_t size = in.size();
    unsigned char head[12];
    if (offset + sizeof head > size || !in.readAt(offset, head, sizeof head))
        return "it is cut short: it ends at byte " + std::to_string(size) + ", within its table directory";
    const std::uint32_t version = bigEndian32(head);
    if (version != 0x00010000 && version != tag("true") && version != tag("OTTO") && version != tag("typ1"))
        return "it is not a TrueType or OpenType font";
    const unsigned tables = unsigned(head[4]) << 8 | head[5];
    std::vector<unsigned char> directory(16u * tables);
    if (offset + 12 + directory.size() > size || !in.readAt(offset + 12, directory.data(), directory.size()))
        return "it is cut short: it ends at byte " + std::to_string(size) + ", within its table directory of " +
               std::to_string(tables) + " tables";
    for (unsigned t = 0; t < tables; ++t) {
        const unsigned char *entry = directory.data() + 16u * t;
        const std::uint64_t end = std::uint64_t(bigEndian32(entry + 8)) + bigEndian32(entry + 12);
        if (end > size)
            return "it is cut short: its table \"" + tagText(bigEndian32(entry)) + "\" ends at byte " +
                   std::to_string(end) + ", beyond its end at byte " + std::to_string(size);
    }
    return {};
}

} // namespace

std::string fontFileProblem(const std::filesystem::path &font)
{
    DataFile in(font, "font");
    if (!in.isOpen())
        return in.problem();
    unsigned char head[12];
    if (in.size() < sizeof head || !in.readAt(0, head, sizeof head))
        return "it is not a font: it holds " + std::to_string(in.size()) + " bytes";
    if (bigEndian32(head) != tag("ttcf"))
        return tableProblem(in, 0);
    // A collection: the directory of each of its fonts.
    const std::uint32_t fonts = bigEndian32(head + 8);
    if (fonts == 0 || 12 + 4ull * fonts > in.size())
        return "it is cut short: it ends at byte " + std::to_string(in.size()) + ", within its list of fonts";
    std::vector<unsigned char> offsets(4ull * fonts);
    if (!in.readAt(12, offsets.data(), offsets.size()))
        return in.problem();
    for (std::uint32_t f = 0; f < fonts; ++f)
        if (std::string problem = tableProblem(in, bigEndian32(offsets.data() + 4ull * f)); !problem.empty())
            return problem;
    return {};
}

std::string QtFontRegistrar::registerFontFile(const std::filesystem::path &file)
{
    std::filesystem::path path = file;
    if (lower(file.extension().string()) == ".fot") {
        std::string problem;
        path = trueTypeFileOfStub(file, &problem);
        if (path.empty())
            return problem;
        if (!confinedTo_.empty())
            if (std::string outside = leavesDirectory(path, confinedTo_, "the installation directory");
                !outside.empty())
                return "the font stub names \"" + path.filename().string() + "\", " + outside;
    }
    if (std::string problem = fontFileProblem(path); !problem.empty())
        return path == file ? problem : "the font stub names \"" + path.filename().string() + "\": " + problem;
    if (QFontDatabase::addApplicationFont(QString::fromStdString(path.string())) < 0)
        return "the font system cannot read it as a font";
    return {};
}
