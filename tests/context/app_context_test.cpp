#include "context/app_context.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

// A SceneTi whose key line holds `key` and whose font count is `fonts`.
std::vector<std::string> sceneTi(const std::string &key, const std::string &fonts = "2")
{
    return {"0", "1", " Living Room", "cover.jpg", "cover.wav", "2", "a.txt", "b.txt", "A", "B", key,
            "",  "",  fonts,          "hanA",      "hanB",      "0"};
}

} // namespace

// Start-up reads the configuration before any window: the reading decides the
// edition and reports its error for the main window to show, showing nothing
// itself.
TEST(AppContext, ReadingTheConfigurationDecidesTheEdition)
{
    const struct {
        const char *what;
        std::vector<std::string> lines; // empty: no SceneTi
        std::optional<QString> error;
        Edition edition;
    } cases[] = {
        {"whole file", sceneTi("KOREAN"), std::nullopt, Edition::of("KOREAN", "")},
        // The key line is normalised before the edition is decided.
        {"two languages", sceneTi("EngChi"), std::nullopt, Edition::of("ENG", "ChiJap")},
        // The keys read before an error still count.
        {"error after the keys", sceneTi("CHINESE", "many"),
         QStringLiteral("SceneTi, line 14: expected a whole number, found \"many\""), Edition::of("CHINESE", "")},
        {"no file", {}, QStringLiteral("SceneTi: cannot open the file: No such file or directory"), Edition()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TempInstall dir;
        if (!c.lines.empty())
            dir.writeLines("SceneTi", c.lines);
        auto ctx = contextIn(dir);
        // A stale edition must not survive the reading.
        ctx->edition = Edition::of("RUSSIAN", "");
        const ConfigReading reading = ctx->readConfiguration();
        EXPECT_EQ(reading.error, c.error);
        EXPECT_TRUE(ctx->edition == c.edition);
        EXPECT_TRUE(messagesOf(*ctx).shown.empty());
    }
}
