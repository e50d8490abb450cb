#include "platform/font_registrar.h"

#include <QFontDatabase>
#include <QString>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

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

std::filesystem::path findIgnoringCase(const std::filesystem::path &dir, const std::string &name)
{
    std::error_code ec;
    if (std::filesystem::exists(dir / name, ec))
        return dir / name;
    const std::string wanted = lower(name);
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (lower(it->path().filename().string()) == wanted)
            return it->path();
    }
    return {};
}

} // namespace

// A ".fot" file is a small font resource that carries the name (and often a
// path of the computer it was made on) of the TrueType file it stands for.
// The name is found as the last run of file-name characters ending in ".ttf".
std::filesystem::path trueTypeFileOfStub(const std::filesystem::path &stub)
{
    std::ifstream in(stub, std::ios::binary);
    if (!in)
        return {};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string low = lower(bytes);
    std::size_t pos = low.find(".ttf");
    while (pos != std::string::npos) {
        std::size_t start = pos;
        while (start > 0 && isNameChar(static_cast<unsigned char>(bytes[start - 1])))
            --start;
        std::string name = bytes.substr(start, pos + 4 - start);
        // Keep the last path component of "C:\WINDOWS\SYSTEM\JPN1.TTF".
        const std::size_t slash = name.find_last_of("\\/:");
        if (slash != std::string::npos)
            name = name.substr(slash + 1);
        if (name.size() > 4) {
            std::filesystem::path found = findIgnoringCase(stub.parent_path().empty() ? "." : stub.parent_path(), name);
            if (!found.empty())
                return found;
        }
        pos = low.find(".ttf", pos + 4);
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
