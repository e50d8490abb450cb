#pragma once

#include <QString>

#include <stdexcept>
#include <string>

// The data files store words as bytes of a Windows code page: Western
// European words in code page 1252, Russian words in code page 1251 (the
// byte codes at which the Cyrillic font holds its glyphs).
enum class CodePage { Windows1252, Windows1251 };

struct EncodingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The bytes of `text` in the code page; throws EncodingError naming the
// character that the code page lacks.
std::string Encode(const QString &text, CodePage page);
