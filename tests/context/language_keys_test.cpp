// Every question that depends on the installation's language keys is the
// Edition's to answer: outside the Edition and the configuration reader (which
// reads and normalises the keys), the program's sources neither compare the
// keys nor take them apart. They may turn them into an Edition, or name the
// data tree's directory with them, and nothing else.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One statement of a source file: its code with the literals blanked out, the
// literals' texts, the statement as written (without comments), and the line
// it starts on.
struct Statement {
    int line = 0;
    std::string code;
    std::vector<std::string> literals;
    std::string written;
};

bool identifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether the quote at `i` separates digits (1'000, 0xFF'FF): the token it
// stands in starts with a digit.
bool digitSeparator(std::string_view text, std::size_t i)
{
    std::size_t p = i;
    while (p > 0 && (identifierChar(text[p - 1]) || text[p - 1] == '\''))
        --p;
    return p < i && std::isdigit(static_cast<unsigned char>(text[p]));
}

// Splits C++ source into statements at ";", "{", "}" and the end of a
// preprocessor line. Comments are dropped; string and character literals are
// kept apart so that what they hold is never read as code.
std::vector<Statement> statementsOf(std::string_view text)
{
    std::vector<Statement> out;
    Statement current;
    int line = 1;
    bool lineHasCode = false; // something other than blanks since the line began
    bool inDirective = false; // a preprocessor line
    auto finish = [&] {
        if (current.code.find_first_not_of(" \t\n") != std::string::npos || !current.literals.empty())
            out.push_back(std::move(current));
        current = Statement{};
    };
    auto add = [&](char c) {
        if (current.code.empty() && current.literals.empty() && (c == ' ' || c == '\t' || c == '\n'))
            return;
        if (current.code.empty() && current.literals.empty())
            current.line = line;
        current.code += c;
        current.written += c;
    };
    auto addLiteral = [&](std::string_view asWritten, std::string value) {
        if (current.code.empty() && current.literals.empty())
            current.line = line;
        current.code += "\"\"";
        current.written += asWritten;
        current.literals.push_back(std::move(value));
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '\n') {
            ++line;
            lineHasCode = false;
            if (inDirective && (i == 0 || text[i - 1] != '\\')) {
                inDirective = false;
                finish();
            } else {
                add(' ');
            }
            ++i;
        } else if (c == '/' && next == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == '/' && next == '*') {
            const std::size_t end = text.find("*/", i + 2);
            const std::size_t stop = end == std::string_view::npos ? text.size() : end + 2;
            line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i),
                                                text.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
            add(' ');
            i = stop;
        } else if (c == '#' && !lineHasCode) {
            finish();
            inDirective = true;
            lineHasCode = true;
            add(c);
            ++i;
        } else if (c == '"') {
            lineHasCode = true;
            // A raw string: R"delim( ... )delim", after an R that ends a prefix.
            std::size_t p = i;
            while (p > 0 && identifierChar(text[p - 1]))
                --p;
            const std::string_view prefix = text.substr(p, i - p);
            if (prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR") {
                const std::size_t open = text.find('(', i);
                const std::string close = ")" + std::string(text.substr(i + 1, open - i - 1)) + "\"";
                const std::size_t end =
                    open == std::string_view::npos ? std::string_view::npos : text.find(close, open);
                const std::size_t stop = end == std::string_view::npos ? text.size() : end + close.size();
                if (open != std::string_view::npos)
                    addLiteral(text.substr(i, stop - i),
                               std::string(text.substr(open + 1, std::min(end, text.size()) - open - 1)));
                line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i),
                                                    text.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
                i = stop;
                continue;
            }
            std::string value;
            const std::size_t start = i++;
            while (i < text.size() && text[i] != '"' && text[i] != '\n') {
                if (text[i] == '\\' && i + 1 < text.size()) {
                    value += text[i + 1];
                    i += 2;
                } else {
                    value += text[i++];
                }
            }
            ++i;
            addLiteral(text.substr(start, std::min(i, text.size()) - start), std::move(value));
        } else if (c == '\'' && !digitSeparator(text, i)) {
            // A character literal (not a digit separator as in 1'000).
            lineHasCode = true;
            const std::size_t start = i++;
            while (i < text.size() && text[i] != '\'' && text[i] != '\n')
                i += text[i] == '\\' ? 2 : 1;
            i = std::min(i + 1, text.size());
            add('\'');
            add('\'');
            current.written.replace(current.written.size() - 2, 2, text.substr(start, i - start));
        } else if ((c == ';' || c == '{' || c == '}') && !inDirective) {
            lineHasCode = true;
            finish();
            ++i;
        } else {
            if (c != ' ' && c != '\t')
                lineHasCode = true;
            add(c);
            ++i;
        }
    }
    finish();
    return out;
}

// The language keys the program knows, and the key prefixes it names
// languages by; compared without regard to case, since a comparison with any
// spelling of them is one.
const std::set<std::string> kLanguageKeys = {"ENG",    "ENGLISH", "SPAN",    "SPANISH", "ENGCHI",   "ENGRUS",
                                             "CHIJAP", "RUSSIAN", "CHINESE", "JAPAN",   "JAPANESE", "KOREAN",
                                             "GER",    "FREN",    "ITAL",    "PORT",    "DUT"};

bool isLanguageKey(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return kLanguageKeys.count(text) > 0;
}

struct Finding {
    int line = 0;
    std::string what;
    std::string code;
};

// What in `source` compares a language key, or takes one where only the
// Edition and the data paths may.
std::vector<Finding> languageKeyFindings(std::string_view source)
{
    static const std::regex comparison(
        R"((==|!=|<=>)|\b(compare|starts_with|startsWith|ends_with|endsWith|find|rfind|contains|indexOf|)"
        R"(strcmp|strncmp|strcasecmp|strncasecmp|qstrcmp|qstricmp|equal)\s*\()");
    static const std::regex keyName(R"(\b(LangKey|langKey|SecondLang|secondLang)\b)");
    static const std::regex keyField(R"((\.|->)\s*(LangKey|SecondLang)\b)");
    static const std::regex handedOver(R"(\bEdition::of\s*\(|\bscenePathsFor\s*\()");

    std::vector<Finding> findings;
    for (const Statement &s : statementsOf(source)) {
        const bool compares = std::regex_search(s.code, comparison);
        std::string what;
        if (compares && std::regex_search(s.code, keyName))
            what = "compares the language key";
        else if (compares && std::any_of(s.literals.begin(), s.literals.end(), isLanguageKey))
            what = "compares with a language key";
        else if (std::regex_search(s.code, keyField) && !std::regex_search(s.code, handedOver))
            what = "takes the language key elsewhere than to the Edition or the data paths";
        if (what.empty())
            continue;
        std::string code = std::regex_replace(s.written, std::regex(R"(\s+)"), " ");
        if (code.size() > 100)
            code = code.substr(0, 97) + "...";
        findings.push_back({s.line, what, code});
    }
    return findings;
}

std::string describe(const std::vector<Finding> &findings, const std::string &file = {})
{
    std::ostringstream out;
    for (const Finding &f : findings)
        out << (file.empty() ? "" : file + ":") << f.line << ": " << f.what << ": " << f.code << "\n";
    return out.str();
}

// The program's source files: those its libraries, the program and the sound
// module are built from, and the headers beside them.
std::vector<fs::path> programSources()
{
    std::set<fs::path> files;
    std::set<fs::path> dirs;
    std::ifstream list(VOCARAMA_PROGRAM_SOURCES);
    for (std::string line; std::getline(list, line);) {
        const fs::path file(line);
        if (line.empty() || !fs::is_regular_file(file))
            continue;
        files.insert(file);
        dirs.insert(file.parent_path());
    }
    for (const fs::path &dir : dirs)
        for (const fs::directory_entry &entry : fs::directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().extension() == ".h")
                files.insert(entry.path());
    return {files.begin(), files.end()};
}

std::string readFile(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(LanguageKeys, TheScanFindsEachFormOfComparisonAndNothingElse)
{
    const struct {
        const char *source;
        int line; // of the one finding; 0: none
    } cases[] = {
        {"if (basic.LangKey == \"KOREAN\") draw();", 1},
        {"if (key == \"CHINESE\") show();", 1},
        {"return \"japan\" != key;", 1},
        {"if (name.startsWith(QLatin1String(\"Ger\"))) x();", 1},
        {"if (langKey.starts_with(prefix)) return 1;", 1},
        {"if (secondLang.compare(other) == 0) x();", 1},
        {"int a = 0;\nif (context_.basic.LangKey\n        == other) {\n    b();\n}", 2},
        {"#define IS_KOREAN(k) ((k) == \"KOREAN\")\nint a;", 1},
        // Taken apart elsewhere: an alias compared later, a helper's argument.
        {"const std::string_view key = config.LangKey.view();", 1},
        {"setName(foreignWordName(script, context_.basic.LangKey.str()));", 1},
        {"auto second = ctx->SecondLang;", 1},
        // Turned into an Edition, or into the data tree's directory.
        {"context_.edition = Edition::of(basic.LangKey, basic.SecondLang);", 0},
        {"ScenePaths paths = scenePathsFor(basic.LangKey, basic.UnitDir, basic.TopicNo, false, \"\");", 0},
        {"ScenePaths scenePathsFor(std::string_view langKey, std::string_view unitDir);", 0},
        // Other words, and keys where nothing compares them.
        {"if (title == \"LANGUAGE\") x();", 0},
        {"if (unitDir == \"UNIT06\") x();", 0},
        {"inline constexpr const char *kDefaultDemoEdition = \"ENGLISH\";", 0},
        {"wordLines(scene.SceneEnglish, \"English\");", 0},
        // Comments, literals and characters hold no code.
        {"// if (LangKey == \"KOREAN\")\nint a = 0;", 0},
        {"/* key == \"CHINESE\" */ int a = 0;", 0},
        {"const QString s = QStringLiteral(\"x \\\" == langKey \\\" y\");", 0},
        {"const char *s = R\"(\" == langKey \")\";", 0},
        {"const char *s = R\"key(\" == langKey \")key\";", 0},
        {"#include \"app/edition.h\"\nconst bool multi = a == b;", 0},
        // ... but what follows them is code again.
        {"char quote = '\"'; if (key == \"KOREAN\") x();", 1},
        {"char quote = '\\''; if (key == \"KOREAN\") x();", 1},
        {"int n = 1'000; if (key == \"KOREAN\") x();", 1},
        {"const char *s = \"a\\\\\"; if (key == \"KOREAN\") x();", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        const std::vector<Finding> findings = languageKeyFindings(c.source);
        if (c.line == 0) {
            EXPECT_TRUE(findings.empty()) << describe(findings);
        } else {
            ASSERT_EQ(findings.size(), 1u) << describe(findings);
            EXPECT_EQ(findings[0].line, c.line);
        }
    }
}

TEST(LanguageKeys, AreComparedOnlyInTheEditionAndTheConfigurationReader)
{
    const std::vector<fs::path> files = programSources();
    std::map<std::string, std::vector<Finding>> byName;
    std::string outside;
    for (const fs::path &file : files) {
        const std::vector<Finding> findings = languageKeyFindings(readFile(file));
        const std::string name = file.filename().string();
        byName[name].insert(byName[name].end(), findings.begin(), findings.end());
        const std::string shown = file.lexically_relative(VOCARAMA_SOURCE_DIR).string();
        if (name == "edition.h" || name == "edition.cpp" || name == "config_reader.h" || name == "config_reader.cpp")
            continue;
        outside += describe(findings, shown);
    }
    // The scan reads the program: its sources, and the comparisons where they
    // belong.
    ASSERT_GE(files.size(), 50u) << "the list of the program's sources, " VOCARAMA_PROGRAM_SOURCES;
    EXPECT_FALSE(byName["edition.cpp"].empty());
    EXPECT_FALSE(byName["config_reader.cpp"].empty());
    EXPECT_EQ(outside, "") << "Language keys compared outside the Edition and the configuration reader; "
                              "ask the Edition instead:\n"
                           << outside;
}
