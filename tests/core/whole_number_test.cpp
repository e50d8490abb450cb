/*
 * Checks case by case how parseWholeNumber reads a token: a signed int comes back with ok set, and
 * anything else comes back with found describing what was seen, which is the quoted token or its
 * first forty characters with "...", plus a note when it is too large.
 */
#include "core/whole_number.h"

#include <gtest/gtest.h>

TEST(WholeNumber, SignsDigitsAndWhatIsNotANumber)
{
    struct Case {
        std::string_view token;
        bool ok;
        int value;
        std::string found;
    };
    // The bounds of a 32-bit int are accepted and one past the top is refused; the lowest value is
    // written as -2147483647 - 1 because 2147483648 on its own does not fit an int.
    const Case cases[] = {
        {"0", true, 0, ""},
        {"+7", true, 7, ""},
        {"-45", true, -45, ""},
        {"2147483647", true, 2147483647, ""},
        {"-2147483648", true, -2147483647 - 1, ""},
        {"", false, 0, "an empty line"},
        {"+", false, 0, "\"+\""},
        {"+-5", false, 0, "\"+-5\""},
        {"12a", false, 0, "\"12a\""},
        {"1 2", false, 0, "\"1 2\""},
        {"2147483648", false, 0, "\"2147483648\", which is too large"},
        {std::string_view("12345678901234567890123456789012345678901234567890"), false, 0,
         "\"1234567890123456789012345678901234567890...\", which is too large"},
    };
    for (const Case &c : cases) {
        const WholeNumber n = parseWholeNumber(c.token);
        EXPECT_EQ(n.ok, c.ok) << c.token;
        EXPECT_EQ(n.value, c.value) << c.token;
        EXPECT_EQ(n.found, c.found) << c.token;
    }
}
