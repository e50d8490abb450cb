/*
 * Parses a token as an int with from_chars. On failure it describes what was found for an error
 * message, quoting at most 40 characters.
 */
#include "core/whole_number.h"

#include <charconv>

WholeNumber parseWholeNumber(std::string_view token)
{
    WholeNumber result;
    if (token.empty()) {
        result.found = "an empty line";
        return result;
    }
    std::string_view digits = token;
    // from_chars takes a minus sign but no plus sign.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
        digits.remove_prefix(1);
    const char *last = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), last, result.value);
    if (ec == std::errc() && ptr == last) {
        result.ok = true;
        return result;
    }
    result.value = 0;
    const std::string shown = token.size() > 40 ? std::string(token.substr(0, 40)) + "..." : std::string(token);
    result.found = "\"" + shown + "\"";
    if (ec == std::errc::result_out_of_range)
        result.found += ", which is too large";
    return result;
}
