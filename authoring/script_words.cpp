/*
 * Turns Korean, Japanese and Chinese words into the byte strings the program's fonts draw, and
 * derives romanised and tone-marked forms from readings. Korean syllables become two-byte Johab
 * codes computed from their Unicode index. Japanese text becomes runs of codes, with a switch byte
 * for each change between the kana fonts and the character font. Chinese pinyin with tone digits
 * is parsed into syllables, given tone marks and mapped to the pinyin font's bytes. Characters
 * without fixed codes take bytes from a FontCodes, which gives each new character the next free
 * code and records it, so all words drawn with the same character font must share one FontCodes.
 * Every failure throws EncodingError naming the word.
 */
#include "authoring/script_words.h"

#include <QRegularExpression>

#include <array>

namespace {

// Throws with the whole word as it was given, followed by the reason.
[[noreturn]] void cannotEncode(const QString &word, const QString &what)
{
    throw EncodingError(QStringLiteral("\"%1\": %2").arg(word, what).toStdString());
}

// --- Korean ---------------------------------------------------------------------

// Johab's five-bit indexes of the Unicode jamo orders.
constexpr std::array<int, 21> kJohabVowel = {3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15,
                                             18, 19, 20, 21, 22, 23, 26, 27, 28, 29};

// Takes the Unicode final index, 0..27, as JohabBytes computes it.
int johabFinal(int final)
{
    // No final is 1; ㄱ..ㅀ are 2..17, ㅁ..ㅎ 19..29 (18 is not used).
    return final == 0 ? 1 : final <= 16 ? final + 1 : final + 2;
}

// --- Japanese -------------------------------------------------------------------

// The kana of the kana fonts in code order, as hiragana; the katakana font
// has the katakana at the same codes. The long vowel mark is in both.
const QString kKana = QStringLiteral(
    "\u3042\u3044\u3046\u3048\u304a\u304b\u304d\u304f\u3051\u3053\u3055\u3057\u3059\u305b\u305d"
    "\u305f\u3061\u3064\u3066\u3068\u306a\u306b\u306c\u306d\u306e\u306f\u3072\u3075\u3078\u307b"
    "\u307e\u307f\u3080\u3081\u3082\u3084\u3086\u3088\u3089\u308a\u308b\u308c\u308d\u308f\u3092\u3093"
    "\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308e\u30fc");
// The first kana has code 0x30, so a kana's code is 0x30 plus its position in kKana.
constexpr int kFirstKanaCode = 0x30;
constexpr char32_t kLongVowel = 0x30FC;
// Combining marks that NFD splits off voiced kana. JapaneseGlyphCodes writes them as glyphs of
// their own after the base kana.
constexpr char32_t kVoicedMark = 0x3099, kSemiVoicedMark = 0x309A;

bool isHiragana(char32_t c)
{
    return c >= 0x3041 && c <= 0x3096;
}
bool isKatakana(char32_t c)
{
    // The long vowel mark lies just past this range, so it is added on its own.
    return (c >= 0x30A1 && c <= 0x30F6) || c == kLongVowel;
}
bool isCharacter(char32_t c)
{
    // The CJK Unified Ideographs block plus U+3005. These are the only characters sent to the
    // character font.
    return (c >= 0x4E00 && c <= 0x9FFF) || c == 0x3005;
}
char32_t toHiragana(char32_t c)
{
    // Unicode places each katakana 0x60 above its hiragana, so subtracting gives the hiragana. The
    // long vowel mark and anything else comes back unchanged.
    return c >= 0x30A1 && c <= 0x30F6 ? c - 0x60 : c;
}

// Hepburn syllables of the hiragana (and the sounds katakana writes with small
// vowels), longest first when read.
const QMap<QString, QString> &hepburn()
{
    // Built once, on the first call. Keys are one or two kana, and Romanised tries two before one,
    // so きゃ reads "kya" rather than "ki" + "ya".
    static const QMap<QString, QString> table = [] {
        QMap<QString, QString> t;
        const char *pairs[][2] = {
            {"あ", "a"},   {"い", "i"},   {"う", "u"},   {"え", "e"},   {"お", "o"},   {"か", "ka"},  {"き", "ki"},
            {"く", "ku"},  {"け", "ke"},  {"こ", "ko"},  {"が", "ga"},  {"ぎ", "gi"},  {"ぐ", "gu"},  {"げ", "ge"},
            {"ご", "go"},  {"さ", "sa"},  {"し", "shi"}, {"す", "su"},  {"せ", "se"},  {"そ", "so"},  {"ざ", "za"},
            {"じ", "ji"},  {"ず", "zu"},  {"ぜ", "ze"},  {"ぞ", "zo"},  {"た", "ta"},  {"ち", "chi"}, {"つ", "tsu"},
            {"て", "te"},  {"と", "to"},  {"だ", "da"},  {"ぢ", "ji"},  {"づ", "zu"},  {"で", "de"},  {"ど", "do"},
            {"な", "na"},  {"に", "ni"},  {"ぬ", "nu"},  {"ね", "ne"},  {"の", "no"},  {"は", "ha"},  {"ひ", "hi"},
            {"ふ", "fu"},  {"へ", "he"},  {"ほ", "ho"},  {"ば", "ba"},  {"び", "bi"},  {"ぶ", "bu"},  {"べ", "be"},
            {"ぼ", "bo"},  {"ぱ", "pa"},  {"ぴ", "pi"},  {"ぷ", "pu"},  {"ぺ", "pe"},  {"ぽ", "po"},  {"ま", "ma"},
            {"み", "mi"},  {"む", "mu"},  {"め", "me"},  {"も", "mo"},  {"や", "ya"},  {"ゆ", "yu"},  {"よ", "yo"},
            {"ら", "ra"},  {"り", "ri"},  {"る", "ru"},  {"れ", "re"},  {"ろ", "ro"},  {"わ", "wa"},  {"を", "o"},
            {"ん", "n"},   {"ゔ", "vu"},  {"ぁ", "a"},   {"ぃ", "i"},   {"ぅ", "u"},   {"ぇ", "e"},   {"ぉ", "o"},
            {"ゃ", "ya"},  {"ゅ", "yu"},  {"ょ", "yo"},  {"ゎ", "wa"},
            {"きゃ", "kya"}, {"きゅ", "kyu"}, {"きょ", "kyo"}, {"ぎゃ", "gya"}, {"ぎゅ", "gyu"}, {"ぎょ", "gyo"},
            {"しゃ", "sha"}, {"しゅ", "shu"}, {"しょ", "sho"}, {"しぇ", "she"}, {"じゃ", "ja"},   {"じゅ", "ju"},
            {"じょ", "jo"},  {"じぇ", "je"},  {"ちゃ", "cha"}, {"ちゅ", "chu"}, {"ちょ", "cho"}, {"ちぇ", "che"},
            {"にゃ", "nya"}, {"にゅ", "nyu"}, {"にょ", "nyo"}, {"ひゃ", "hya"}, {"ひゅ", "hyu"}, {"ひょ", "hyo"},
            {"びゃ", "bya"}, {"びゅ", "byu"}, {"びょ", "byo"}, {"ぴゃ", "pya"}, {"ぴゅ", "pyu"}, {"ぴょ", "pyo"},
            {"みゃ", "mya"}, {"みゅ", "myu"}, {"みょ", "myo"}, {"りゃ", "rya"}, {"りゅ", "ryu"}, {"りょ", "ryo"},
            {"てぃ", "ti"},  {"でぃ", "di"},  {"とぅ", "tu"},  {"どぅ", "du"},  {"ふぁ", "fa"},  {"ふぃ", "fi"},
            {"ふぇ", "fe"},  {"ふぉ", "fo"},  {"うぃ", "wi"},  {"うぇ", "we"},  {"うぉ", "wo"},  {"ゔぁ", "va"},
        };
        for (const auto &p : pairs)
            t.insert(QString::fromUtf8(p[0]), QString::fromUtf8(p[1]));
        return t;
    }();
    return table;
}

// Marks a long vowel: "o" becomes ô. Letters other than the five lowercase vowels are returned as
// they are.
QChar withCircumflex(QChar vowel)
{
    switch (vowel.unicode()) {
    case 'a': return QChar(0x00E2);
    case 'i': return QChar(0x00EE);
    case 'u': return QChar(0x00FB);
    case 'e': return QChar(0x00EA);
    case 'o': return QChar(0x00F4);
    default: return vowel;
    }
}

bool isVowel(QChar c)
{
    return QStringLiteral("aiueo").contains(c);
}

// --- Chinese --------------------------------------------------------------------

// The tone-marked vowels of the pinyin font: those of code page 1252 at their
// own bytes, the others from 0x80 on.
const QString kMarkedVowels = QStringLiteral(
    "\u0101\u01ce\u0113\u011b\u012b\u01d0\u014d\u01d2\u016b\u01d4\u01d6\u01d8\u01da\u01dc"
    "\u0100\u01cd\u0112\u011a\u012a\u01cf\u014c\u01d1\u016a\u01d3");
// The marked vowels that code page 1252 lacks take codes from 0x80 on, in kMarkedVowels order.
// Those it has, listed in kWesternVowels, keep their own byte.
constexpr int kFirstMarkedVowelCode = 0x80;
const QString kWesternVowels = QStringLiteral(
    "\u00e0\u00e1\u00e2\u00e4\u00e8\u00e9\u00ea\u00eb\u00ec\u00ed\u00ee\u00ef\u00f2\u00f3\u00f4\u00f6\u00f9\u00fa\u00fb\u00fc"
    "\u00c0\u00c1\u00c2\u00c8\u00c9\u00ca\u00cc\u00cd\u00ce\u00d2\u00d3\u00d4\u00d9\u00da\u00db\u00dc");

// A vowel with tone 1..4.
QChar marked(QChar vowel, int tone)
{
    // Each string holds the vowel's tones 1 to 4 in order, and ü has only a lowercase entry.
    // `tone` must be 1..4 and `vowel` a key of this table.
    static const QMap<QChar, QString> tones = {
        {QChar('a'), QStringLiteral("\u0101\u00e1\u01ce\u00e0")}, {QChar('e'), QStringLiteral("\u0113\u00e9\u011b\u00e8")},
        {QChar('i'), QStringLiteral("\u012b\u00ed\u01d0\u00ec")}, {QChar('o'), QStringLiteral("\u014d\u00f3\u01d2\u00f2")},
        {QChar('u'), QStringLiteral("\u016b\u00fa\u01d4\u00f9")}, {QChar(0x00FC), QStringLiteral("\u01d6\u01d8\u01da\u01dc")},
        {QChar('A'), QStringLiteral("\u0100\u00c1\u01cd\u00c0")}, {QChar('E'), QStringLiteral("\u0112\u00c9\u011a\u00c8")},
        {QChar('I'), QStringLiteral("\u012a\u00cd\u01cf\u00cc")}, {QChar('O'), QStringLiteral("\u014c\u00d3\u01d1\u00d2")},
        {QChar('U'), QStringLiteral("\u016a\u00da\u01d3\u00d9")},
    };
    return tones.value(vowel).at(tone - 1);
}

struct Syllable {
    QString letters;
    int tone = 0;  // 0: no tone number (a Latin letter standing alone)
};

// Splits the text at spaces into words, then each word into syllables, each matched right at the
// current offset. A syllable is the shortest run of letters followed by a digit 1..5, or a last
// run of letters with no digit, which reaches the word's end. So "ni3hao3" gives ni/3 and hao/3,
// and "ni3 A" gives A with tone 0. A word that stops matching part way, such as "ni3-hao3",
// throws.
QVector<QVector<Syllable>> pinyinWords(const QString &numbered)
{
    static const QRegularExpression syllable(QStringLiteral("([A-Za-z\u00fc\u00dc:]+?)([1-5])|([A-Za-z]+)$"));
    QVector<QVector<Syllable>> result;
    for (const QString &word : numbered.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QVector<Syllable> syllables;
        qsizetype at = 0;
        while (at < word.size()) {
            const QRegularExpressionMatch m = syllable.match(word, at, QRegularExpression::NormalMatch,
                                                             QRegularExpression::AnchorAtOffsetMatchOption);
            if (!m.hasMatch())
                cannotEncode(numbered, QStringLiteral("expected pinyin syllables with tone numbers"));
            QString letters = m.captured(1).isEmpty() ? m.captured(3) : m.captured(1);
            // Both "u:" and "v" stand for ü, so "nv3" and "nu:3" read the same.
            letters.replace(QLatin1String("u:"), QStringLiteral("\u00fc")).replace(QLatin1Char('v'), QChar(0x00FC));
            syllables.push_back({letters, m.captured(2).isEmpty() ? 0 : m.captured(2).toInt()});
            at = m.capturedEnd();
        }
        result.push_back(syllables);
    }
    return result;
}

// Picks the vowel to mark by the usual pinyin rule: a, else e, else the o of "ou", else the last
// of i, o, u and ü. So "hao" marks a, "lou" marks o, and "gui" marks i. The search runs on a
// lowercase copy, so capitals are found and the capital itself is marked. Tones 0 and 5 leave the
// letters as they are.
QString withTone(const QString &letters, int tone)
{
    if (tone < 1 || tone > 4)
        return letters;
    const QString lower = letters.toLower();
    qsizetype at = lower.indexOf(QLatin1Char('a'));
    if (at < 0)
        at = lower.indexOf(QLatin1Char('e'));
    if (at < 0)
        at = lower.indexOf(QLatin1String("ou"));
    if (at < 0) {
        for (qsizetype i = lower.size() - 1; i >= 0 && at < 0; --i)
            if (QStringLiteral("iou\u00fc").contains(lower[i]))
                at = i;
    }
    if (at < 0)
        return letters;
    QString result = letters;
    result[at] = marked(letters[at], tone);
    return result;
}

} // namespace

QString CodePointName(char32_t c)
{
    // Pads to at least four hex digits and uppercases them: 0xAC00 gives "U+AC00".
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

// --- Korean -------------------------------------------------------------------------

std::string JohabBytes(const QString &hangul)
{
    // A space passes through as one byte. Each syllable gives two bytes, the high byte first.
    std::string bytes;
    for (const char32_t c : hangul.toUcs4()) {
        if (c == U' ') {
            bytes.push_back(' ');
            continue;
        }
        if (c < 0xAC00 || c > 0xD7A3)
            cannotEncode(hangul, QStringLiteral("%1 is not a Hangul syllable").arg(CodePointName(c)));
        const int index = int(c - 0xAC00);
        // Unicode numbers the syllables initial × 588 + vowel × 28 + final. Johab's initial index
        // is Unicode's plus 2.
        const int initial = index / 588 + 2, vowel = kJohabVowel[(index % 588) / 28], final = johabFinal(index % 28);
        // Bit 15 set, then five bits each for initial, vowel and final. For 가 (index 0): initial
        // 2, vowel kJohabVowel[0] = 3, final 1, giving 0x8861, written as 0x88 then 0x61.
        const int code = 0x8000 | initial << 10 | vowel << 5 | final;
        int second = code & 0xFF;
        // The renderer reads a stored 1 as 129 and a stored 2 as 130.
        if (second == 129)
            second = 1;
        else if (second == 130)
            second = 2;
        bytes.push_back(char(code >> 8));
        bytes.push_back(char(second));
    }
    return bytes;
}

// --- Japanese -----------------------------------------------------------------------

int KanaCode(char32_t kana)
{
    // Katakana are turned into hiragana first, so both scripts share the same codes. Returns −1
    // for a kana that is not in kKana.
    const qsizetype at = kKana.indexOf(QChar(char16_t(toHiragana(kana))));
    return at < 0 ? -1 : int(kFirstKanaCode + at);
}

// The code-to-character table of one kana font, the reverse of KanaCode. For the katakana font
// every entry moves 0x60 up, except the long vowel mark, which both fonts hold as itself.
QMap<int, char32_t> KanaFontCodes(bool katakana)
{
    QMap<int, char32_t> codes;
    for (qsizetype i = 0; i < kKana.size(); ++i) {
        char32_t c = kKana[i].unicode();
        if (katakana && c != kLongVowel)
            c += 0x60;
        codes.insert(int(kFirstKanaCode + i), c);
    }
    return codes;
}

// `next_` is the lowest code still to hand out. `reserved` lists bytes code() never gives.
FontCodes::FontCodes(int first, std::string reserved) : next_(first), reserved_(std::move(reserved)) {}

// Records a character under its own value so the font's table shows it. ChineseCharacterCodes uses
// it for printable ASCII.
char FontCodes::keep(char32_t c)
{
    table_.insert(int(c), c);
    return char(c);
}

// A character seen before always gets the same byte. A new one takes the lowest code from next_
// on, skipping 0x20 and below, 0x7F and reserved bytes. Codes only rise, so once next_ passes 0xFF
// every new character throws.
char FontCodes::code(char32_t c, const QString &word)
{
    const auto found = codes_.constFind(c);
    if (found != codes_.constEnd())
        return char(*found);
    while (next_ <= 0xFF && (next_ <= 0x20 || next_ == 0x7F || reserved_.find(char(next_)) != std::string::npos))
        ++next_;
    if (next_ > 0xFF)
        cannotEncode(word, QStringLiteral("the topic's character font is full"));
    codes_.insert(c, next_);
    table_.insert(next_, c);
    return char(next_++);
}

std::string JapaneseGlyphCodes(const QString &written, FontCodes &characters)
{
    // The program draws at most nine glyphs, in at most 32 bytes counting the switch bytes.
    constexpr int kGlyphs = 9, kBytes = 32;
    std::string codes;
    char font = 0;  // the switch in force: 0 (the Latin face), '#', '$' or '%'
    int glyphs = 0;
    // A switch byte is written only when the font changes: hiragana, hiragana, kanji gives '#',
    // code, code, '%', code.
    auto use = [&](char wanted) {
        if (font != wanted)
            codes.push_back(wanted);
        font = wanted;
    };
    // NFD first, so a voiced kana arrives as its base kana plus a combining mark. The mark becomes
    // '*' or '+' right after the base and is not counted as a glyph.
    for (const char32_t c : written.normalized(QString::NormalizationForm_D).toUcs4()) {
        if (c == kVoicedMark || c == kSemiVoicedMark) {
            if (font != '#' && font != '$')
                cannotEncode(written, QStringLiteral("a voicing mark follows no kana"));
            codes.push_back(c == kVoicedMark ? '*' : '+');
            continue;
        }
        if (isCharacter(c)) {
            use('%');
            codes.push_back(characters.code(c, written));
        } else if (isHiragana(c) || (c == kLongVowel && font == '#')) {
            use('#');
            const int code = KanaCode(c);
            if (code < 0)
                cannotEncode(written, QStringLiteral("the kana fonts have no %1").arg(CodePointName(c)));
            codes.push_back(char(code));
        } else if (isKatakana(c)) {
            use('$');
            const int code = KanaCode(c);
            if (code < 0)
                cannotEncode(written, QStringLiteral("the kana fonts have no %1").arg(CodePointName(c)));
            codes.push_back(char(code));
        } else if (c < 0x80 && QChar(char16_t(c)).isLetterOrNumber() && font == 0) {
            codes.push_back(char(c));
        } else {
            cannotEncode(written, QStringLiteral("%1 cannot be written in the Japanese fonts here").arg(CodePointName(c)));
        }
        ++glyphs;
    }
    if (glyphs > kGlyphs || int(codes.size()) > kBytes)
        cannotEncode(written, QStringLiteral("%1 glyphs in %2 bytes; the program draws %3 glyphs of at most %4 bytes")
                                  .arg(glyphs).arg(codes.size()).arg(kGlyphs).arg(kBytes));
    return codes;
}

// Katakana are read as hiragana. A small っ doubles the next consonant, and a long vowel mark puts
// a circumflex on the vowel before it. Trace of とうきょう: と gives "to", う after o gives "tô", きょ (two
// kana) gives "tôkyo", and the last う gives "tôkyô".
QString Romanised(const QString &reading)
{
    QString kana;
    for (const char32_t c : reading.toUcs4())
        kana += QChar(char16_t(toHiragana(c)));
    const QString smallTsu = QStringLiteral("\u3063");
    QString out;
    bool doubleNext = false;
    for (qsizetype i = 0; i < kana.size();) {
        if (kana[i] == smallTsu[0]) {
            doubleNext = true;
            ++i;
            continue;
        }
        if (kana[i].unicode() == kLongVowel) {
            if (!out.isEmpty() && isVowel(out.back()))
                out.back() = withCircumflex(out.back());
            ++i;
            continue;
        }
        QString roman;
        qsizetype length = 0;
        // Tries the two-kana key before the one-kana key.
        for (qsizetype n = 2; n >= 1 && roman.isEmpty(); --n) {
            if (i + n <= kana.size() && hepburn().contains(kana.mid(i, n))) {
                roman = hepburn().value(kana.mid(i, n));
                length = n;
            }
        }
        if (roman.isEmpty())
            cannotEncode(reading, QStringLiteral("expected kana, found \"%1\"").arg(kana[i]));
        if (doubleNext) {
            // っ repeats the next syllable's first letter, except before "ch", where it writes "t":
            // っちゃ gives "tcha".
            out += roman.startsWith(QLatin1String("ch")) ? QStringLiteral("t") : roman.left(1);
            doubleNext = false;
        }
        // Long o and u: おう, おお, うう.
        if (roman == QLatin1String("u") && !out.isEmpty() && (out.back() == QLatin1Char('o') || out.back() == QLatin1Char('u'))) {
            out.back() = withCircumflex(out.back());
        } else if (roman == QLatin1String("o") && kana[i].unicode() == 0x304A && !out.isEmpty() && out.back() == QLatin1Char('o')) {
            out.back() = withCircumflex(out.back());
        } else {
            // After ん, a syllable starting with a vowel or y gets an apostrophe first, so きんえん
            // reads "kin'en" rather than "kinen".
            if (!out.isEmpty() && out.back() == QLatin1Char('n') && kana[i - 1].unicode() == 0x3093 &&
                (isVowel(roman[0]) || roman[0] == QLatin1Char('y')))
                out += QLatin1Char('\'');
            out += roman;
        }
        i += length;
    }
    return out;
}

// --- Chinese ------------------------------------------------------------------------

QString PinyinWithMarks(const QString &numbered)
{
    QStringList words;
    for (const QVector<Syllable> &word : pinyinWords(numbered)) {
        QString text;
        for (const Syllable &s : word) {
            // A syllable starting with a, o or e that is not first in its word gets an apostrophe.
            // "xi1an1" gives xī and ā, joined as "xī'ān". Words are joined by single spaces, and
            // runs of spaces are dropped.
            if (!text.isEmpty() && QStringLiteral("aoeAOE").contains(s.letters[0]))
                text += QLatin1Char('\'');
            text += withTone(s.letters, s.tone);
        }
        words << text;
    }
    return words.join(QLatin1Char(' '));
}

QString PinyinSpoken(const QString &numbered)
{
    QStringList syllables;
    // Every syllable of every word, lowercased, with its tone digit (5 included) and none when the
    // tone is 0. "Ni3hao3" gives "ni3 hao3". A ü stays ü.
    for (const QVector<Syllable> &word : pinyinWords(numbered))
        for (const Syllable &s : word)
            syllables << (s.letters.toLower() + (s.tone ? QString::number(s.tone) : QString()));
    return syllables.join(QLatin1Char(' '));
}

QMap<int, char32_t> PinyinFontCodes()
{
    QMap<int, char32_t> codes;
    // Printable ASCII, space included, at its own codes, then the Western vowels at their Latin-1
    // values, which are the same bytes in code page 1252. Then the other marked vowels from 0x80.
    for (int b = 0x20; b < 0x7F; ++b)
        codes.insert(b, char32_t(b));
    for (const QChar c : kWesternVowels)
        codes.insert(c.unicode(), c.unicode());
    for (qsizetype i = 0; i < kMarkedVowels.size(); ++i)
        codes.insert(int(kFirstMarkedVowelCode + i), kMarkedVowels[i].unicode());
    return codes;
}

std::string PinyinBytes(const QString &marked)
{
    // The reverse of PinyinFontCodes, built once on the first call.
    static const QMap<char32_t, int> bytes = [] {
        QMap<char32_t, int> b;
        const QMap<int, char32_t> codes = PinyinFontCodes();
        for (auto it = codes.begin(); it != codes.end(); ++it)
            b.insert(it.value(), it.key());
        return b;
    }();
    std::string result;
    // Every character must be in the font, or the whole word throws. A space encodes as 0x20.
    for (const char32_t c : marked.toUcs4()) {
        const auto found = bytes.constFind(c);
        if (found == bytes.constEnd())
            cannotEncode(marked, QStringLiteral("the pinyin font has no %1").arg(CodePointName(c)));
        result.push_back(char(*found));
    }
    return result;
}

std::string ChineseCharacterCodes(const QString &characters, FontCodes &font)
{
    std::string result;
    for (const char32_t c : characters.toUcs4()) {
        // Printable ASCII other than space keeps its own byte through keep(). Ideographs take
        // codes from the shared FontCodes. Anything else, a space included, throws.
        if (c > 0x20 && c < 0x7F)
            result.push_back(font.keep(c));
        else if (isCharacter(c))
            result.push_back(font.code(c, characters));
        else
            cannotEncode(characters, QStringLiteral("%1 is not a Chinese character").arg(CodePointName(c)));
    }
    return result;
}
