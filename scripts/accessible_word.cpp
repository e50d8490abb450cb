#include "scripts/accessible_word.h"

#include "core/text_codec.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <string>

namespace {

// Converts with the C library's converters; a sequence it cannot convert
// becomes U+FFFD and the rest goes on.
QString decode(const char *encoding, std::string_view bytes)
{
    iconv_t cd = iconv_open("UTF-8", encoding);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return fromWindows1252(bytes);
    std::string in(bytes);
    std::string out(in.size() * 4 + 4, '\0');
    char *inPtr = in.data();
    std::size_t inLeft = in.size();
    char *outPtr = out.data();
    std::size_t outLeft = out.size();
    std::string result;
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG)
            break; // cannot happen: four bytes of UTF-8 per input byte at most
        // An invalid or incomplete sequence: mark it and skip one byte.
        static constexpr char kReplacement[] = "\xEF\xBF\xBD";
        if (outLeft < 3)
            break;
        for (char c : std::string_view(kReplacement, 3))
            *outPtr++ = c;
        outLeft -= 3;
        ++inPtr;
        --inLeft;
    }
    iconv_close(cd);
    return QString::fromUtf8(out.data(), static_cast<qsizetype>(outPtr - out.data()));
}

bool isKoreanMark(unsigned char b)
{
    return b == '7' || b == '8' || b == '9' || b == '<' || b == '>';
}

} // namespace

QString hangulFromJohab(std::string_view bytes)
{
    std::string johab;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == ' ') {
            johab += ' ';
            ++i;
        } else if (isKoreanMark(b)) {
            ++i;
        } else if (i + 1 < bytes.size()) {
            auto second = static_cast<unsigned char>(bytes[i + 1]);
            if (second == 1)
                second = 129;
            else if (second == 2)
                second = 130;
            johab += static_cast<char>(b);
            johab += static_cast<char>(second);
            i += 2;
        } else {
            break; // half a syllable at the end
        }
    }
    return decode("JOHAB", johab);
}

QString accessibleWord(Script script, std::string_view bytes)
{
    switch (script) {
    case Script::Russian:
        return decode("WINDOWS-1251", bytes);
    case Script::Korean:
        return hangulFromJohab(bytes);
    case Script::Plain:
    case Script::Chinese:
    case Script::Japanese:
        break;
    }
    return fromWindows1252(bytes);
}
