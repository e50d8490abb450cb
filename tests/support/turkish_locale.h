#pragma once

// Runs a test under the Turkish locale, where the C library's case mapping
// differs from ASCII ('I' lowers to 'I', 'i' uppers to 'i'). The program
// takes its locale from the environment at start (the toolkit sets it), so
// a learner in Turkey runs every name lookup under these rules.
//
// tools/test-services makes the locale when it is missing and says so by
// setting VOCARAMA_TURKISH_LOCALE; then a locale that cannot be set fails
// the test. Run by hand on a machine without it, the test is skipped.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

inline constexpr const char *kTurkishLocale = "tr_TR.UTF-8";

class TurkishLocale {
public:
    TurkishLocale()
    {
        const char *current = std::setlocale(LC_ALL, nullptr);
        previous_ = current ? current : "C";
        active_ = std::setlocale(LC_ALL, kTurkishLocale) != nullptr;
    }
    ~TurkishLocale() { std::setlocale(LC_ALL, previous_.c_str()); }

    TurkishLocale(const TurkishLocale &) = delete;
    TurkishLocale &operator=(const TurkishLocale &) = delete;

    bool active() const { return active_; }
    // Whether the test services promised the locale.
    static bool promised() { return std::getenv("VOCARAMA_TURKISH_LOCALE") != nullptr; }

private:
    std::string previous_;
    bool active_ = false;
};

// Enters the Turkish locale for the rest of the test, or skips (fails, when
// the test services promised it) the test.
#define ENTER_TURKISH_LOCALE(name)                                                                                     \
    TurkishLocale name;                                                                                                \
    if (!name.active()) {                                                                                              \
        if (TurkishLocale::promised())                                                                                 \
            FAIL() << kTurkishLocale << " cannot be set, though the test services made it";                            \
        GTEST_SKIP() << kTurkishLocale << " is not installed here (tools/test-services makes it)";                     \
    }
