#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A byte string that never holds more than N bytes: storing a longer value
// keeps its first N bytes. Configuration values, scene words and file names
// are kept this way, exactly as they stood in the data files (no conversion).
template <std::size_t N>
class BoundedText {
public:
    static constexpr std::size_t capacity = N;

    BoundedText() = default;
    explicit BoundedText(std::string_view value) { assign(value); }
    explicit BoundedText(const char *value) { assign(value ? std::string_view(value) : std::string_view()); }
    explicit BoundedText(const std::string &value) { assign(value); }

    BoundedText &operator=(std::string_view value) { assign(value); return *this; }
    BoundedText &operator=(const char *value) { assign(value ? std::string_view(value) : std::string_view()); return *this; }
    BoundedText &operator=(const std::string &value) { assign(value); return *this; }

    void assign(std::string_view value) { text_.assign(value.substr(0, N)); }
    void clear() { text_.clear(); }

    const std::string &str() const { return text_; }
    std::string_view view() const { return text_; }
    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    operator std::string_view() const { return text_; }

    friend bool operator==(const BoundedText &a, std::string_view b) { return a.text_ == b; }
    friend bool operator==(const BoundedText &a, const BoundedText &b) { return a.text_ == b.text_; }

private:
    std::string text_;
};
