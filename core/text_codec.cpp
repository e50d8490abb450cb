/*
 * Converts data-file bytes to a QString, one character per byte. fromWindows1252 maps bytes
 * through the code page; fromGlyphCodes keeps each byte's value as the character code.
 */
#include "core/text_codec.h"

namespace {

// 0x80..0x9F of the Windows code page; 0 where the code page has no character.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

} // namespace

QString fromWindows1252(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // A byte in 0x80..0x9F that has a table entry takes that entry; one whose entry is 0, and
        // every other byte, keeps its own value as its code.
        if (b >= 0x80 && b <= 0x9F && kHighControls[b - 0x80] != 0)
            text.append(QChar(kHighControls[b - 0x80]));
        else
            text.append(QChar(static_cast<char16_t>(b)));
    }
    return text;
}

QString fromGlyphCodes(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes)
        text.append(QChar(static_cast<char16_t>(static_cast<unsigned char>(c))));
    return text;
}
