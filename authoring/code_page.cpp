/*
 * Turns text into single bytes of Windows code page 1252 or 1251. byteOf maps one code point:
 * ASCII passes through, a range of each page is computed arithmetically, and the rest of the upper
 * bytes are found by a linear search of the page's table, with -1 when the page has no byte.
 * Encode maps every UCS-4 code point in turn and throws EncodingError at the first one without a
 * byte.
 */
#include "authoring/code_page.h"

#include <QList>

#include <array>

namespace {

// Code page 1252 at 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<char16_t, 32> k1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Code page 1251 at 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
constexpr std::array<char16_t, 64> k1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

int byteOf(char32_t c, CodePage page)
{
    // Below 0x80 both pages agree with Unicode, so the code point is the byte.
    if (c < 0x80)
        return int(c);
    if (page == CodePage::Windows1252) {
        // In 1252, the bytes 0xA0..0xFF equal their Latin-1 code points, so only 0x80..0x9F need
        // the table.
        if (c >= 0xA0 && c <= 0xFF)
            return int(c);
        // Table index i stands for byte 0x80 + i. The zero entries can never match, because c is
        // at least 0x80 here.
        for (std::size_t i = 0; i < k1252High.size(); ++i)
            if (k1252High[i] == c)
                return int(0x80 + i);
        return -1;
    }
    // Every page other than 1252 takes this path. U+0410 gives 0xC0 and U+044F gives 0xFF; other
    // upper bytes come from the table.
    if (c >= 0x0410 && c <= 0x044F)
        return int(0xC0 + (c - 0x0410));
    for (std::size_t i = 0; i < k1251High.size(); ++i)
        if (k1251High[i] == c)
            return int(0x80 + i);
    return -1;
}

} // namespace

std::string Encode(const QString &text, CodePage page)
{
    std::string bytes;
    // toUcs4 joins surrogate pairs, so a character outside the Basic Multilingual Plane is checked
    // and reported as one code point.
    for (const char32_t c : text.toUcs4()) {
        const int b = byteOf(c, page);
        // The message gives the whole text and the code point in at least four lower-case hex
        // digits, with the page as 1252 or 1251.
        if (b < 0)
            throw EncodingError(QStringLiteral("\"%1\": the character U+%2 has no byte in code page %3")
                                    .arg(text)
                                    .arg(uint(c), 4, 16, QLatin1Char('0'))
                                    .arg(page == CodePage::Windows1252 ? 1252 : 1251)
                                    .toStdString());
        bytes.push_back(char(b));
    }
    return bytes;
}
