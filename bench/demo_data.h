#pragma once

// Where the benchmarks find the demo installations that vocarama-demogen
// writes (bin/bench makes them first), and scaled copies of their text files.

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

// The demo installation of `edition`: $VOCARAMA_DEMO_DIR/<edition>, or the
// build tree's demo/<edition>.
inline std::filesystem::path demoInstallation(const std::string &edition = "ENGLISH")
{
    const char *env = std::getenv("VOCARAMA_DEMO_DIR");
    const std::filesystem::path root = env && *env ? std::filesystem::path(env) : std::filesystem::path(VOCARAMA_DEMO_DIR);
    return root / edition;
}

inline std::string readFile(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::filesystem::path &file, const std::string &text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// The lines of a text, each with its line end.
inline std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// A translation table `factor` times the size of `dict`: the header as it
// is, then each data line `factor` times in a row, so that every topic keeps
// its place and just has more words. Written line by line to `out`.
template <typename Out>
void writeScaledTranslationTable(const std::string &dict, int factor, Out &out)
{
    const std::vector<std::string> lines = linesOf(dict);
    const int header = lines.empty() ? 0 : std::atoi(lines[0].c_str());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int copies = static_cast<int>(i) <= header ? 1 : factor;
        for (int c = 0; c < copies; ++c)
            out << lines[i];
    }
}

inline std::string scaledTranslationTable(const std::string &dict, int factor)
{
    std::ostringstream out;
    writeScaledTranslationTable(dict, factor, out);
    return out.str();
}

[[noreturn]] inline void missingDemo(const std::filesystem::path &dir)
{
    std::fprintf(stderr,
                 "no demo installation at %s: run bin/bench (it makes them), or set VOCARAMA_DEMO_DIR to the "
                 "directory that vocarama-demogen --out wrote\n",
                 dir.string().c_str());
    std::exit(2);
}

} // namespace bench
