/*
 * Draws a Japanese word on a glyph canvas and reads the same glyph-code string back as text.
 * DrawJapanese and JapaneseCharacters walk the codes by the same rules: switch bytes change the
 * current font, mark bytes go over the previous glyph, every other byte is a glyph, and the walk
 * ends at a zero byte, after 56 bytes or after the ninth glyph. In DrawJapanese the current
 * FontChoice is kept so that select can restore the canvas's font after each mark.
 */
#include "scripts/japanese_renderer.h"

#include "core/text_codec.h"
#include "core/whole_number.h"
#include "scripts/picture_word_renderer.h"

#include <string>

namespace {

const QString kLatinFace = QStringLiteral("Times New Roman");
const QString kHiragana = QStringLiteral("hira");
const QString kKatakana = QStringLiteral("katak");
constexpr int kRomanisedHeight = 20;
// "+" sits this much lower than "*".
constexpr int kLowMarkDrop = 2;

struct FontChoice {
    QString face;
    FontSize size;
};

void select(GlyphCanvas &canvas, const FontChoice &font)
{
    canvas.setFontName(font.face);
    if (font.size.unit == FontSize::Points)
        canvas.setFontSize(font.size.value);
    else
        canvas.setFontHeight(font.size.value);
}

// Cells count from 1: cell 1 starts at 20, cell 2 at 64, and cell 0 at -24, which is where a mark
// before any glyph lands.
int cellLeft(int k)
{
    return kKanaCellLeft + kKanaCellWidth * (k - 1);
}

QString latin(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString JapaneseCharacterFont(std::string_view numberText, std::string_view unitDir, std::string_view topicNo)
{
    if (unitDir == "EXTRAS") {
        const WholeNumber topic = parseWholeNumber(topicNo);
        // An unreadable topic counts as 0 and gives jpn20; topics 1 and 2 give jpn21, topic 3 and
        // later give jpn22.
        int t = topic.ok ? topic.value : 0;
        if (t == 2)
            t = 1;
        else if (t > 2)
            t = 2;
        return QStringLiteral("jpn") + QString::number(t + 20);
    }
    // Only one leading zero is dropped: "07" gives jpn7, "12x" gives jpn12, "00" gives jpn0.
    std::string_view number = numberText.substr(0, 2);
    if (!number.empty() && number.front() == '0')
        number = number.substr(1);
    return QStringLiteral("jpn") + latin(number);
}

EdgeRect DrawJapanese(const JapaneseVariant &variant, const JapaneseWord &word, GlyphCanvas &canvas,
                      WordBox *romanisedBox)
{
    ClearPanel(canvas, variant.cleared);
    if (variant.englishLine) {
        constexpr int kEnglishHeight = 32;
        constexpr int kEnglishX = 20, kEnglishY = 4;
        canvas.setBrushClear(false);
        canvas.setFontBold(true);
        select(canvas, {kLatinFace, {FontSize::CellPixels, kEnglishHeight}});
        canvas.textOut(kEnglishX, kEnglishY, word.english);
    }
    select(canvas, {kLatinFace, {FontSize::CellPixels, kRomanisedHeight}});
    canvas.textOut(variant.romanisedX, variant.romanisedY, word.romanised);
    if (romanisedBox) {
        romanisedBox->setFont(kLatinFace, {FontSize::CellPixels, kRomanisedHeight});
        romanisedBox->setText(" " + std::string(word.romanised));
    }

    // Glyphs that come before any switch byte use the Latin face at the variant's first size,
    // which may be given in points rather than pixels.
    FontChoice current{kLatinFace, variant.firstFont};
    select(canvas, current);
    // From here on, text is drawn without filling its background, so a mark laid over a cell
    // leaves the glyph beneath it visible.
    canvas.setBrushClear(true);
    int top = variant.startTop;
    int k = 1;
    for (const char c : word.glyphCodes.substr(0, kJapaneseCodeBytes)) {
        if (c == '\0')
            break;
        switch (c) {
        case kHiraganaSwitch:
        case kKatakanaSwitch:
            current = {c == kHiraganaSwitch ? kHiragana : kKatakana, {FontSize::CellPixels, variant.kanaHeight}};
            select(canvas, current);
            top = variant.kanaTop;
            break;
        case kCharacterSwitch:
            current = {word.characterFont, {FontSize::CellPixels, variant.characterHeight}};
            select(canvas, current);
            top = variant.characterTop;
            break;
        case kMark:
        case kLowMark:
            // Over the glyph drawn last; before any glyph that is left of the picture.
            select(canvas, {kHiragana, {FontSize::CellPixels, variant.markHeight}});
            // k has already moved past the last glyph drawn, so cell k - 1 is that glyph's cell.
            // Afterwards the current font is selected again, so the next glyph keeps the face and
            // height it had.
            canvas.textOut(cellLeft(k - 1), c == kLowMark ? top + kLowMarkDrop : top, std::string_view(&c, 1));
            select(canvas, current);
            break;
        default:
            canvas.textOut(cellLeft(k), top, std::string_view(&c, 1));
            ++k;
            break;
        }
        // Checked after every byte, so drawing stops as soon as the ninth glyph is out; a mark
        // that would follow it is never drawn.
        if (k > kJapaneseGlyphs)
            break;
    }
    return variant.cleared;
}

std::optional<QString> JapaneseCharacters(std::string_view glyphCodes, const QString &characterFont,
                                          const GlyphNames &names)
{
    std::optional<QString> face; // none: the Latin face before any switch
    QString text;
    int glyphs = 0;
    for (const char c : glyphCodes.substr(0, kJapaneseCodeBytes)) {
        if (c == '\0')
            break;
        const std::string_view byte(&c, 1);
        std::optional<QString> one;
        switch (c) {
        case kHiraganaSwitch:
            face = kHiragana;
            // A switch adds no text and skips the glyph-count check.
            continue;
        case kKatakanaSwitch:
            face = kKatakana;
            continue;
        case kCharacterSwitch:
            face = characterFont;
            continue;
        case kMark:
        case kLowMark:
            one = names.characters(kHiragana, byte);
            break;
        default:
            // The Western Windows reading always yields a character, so only bytes read through a
            // named face can make the result fail.
            one = face ? names.characters(*face, byte) : fromWindows1252(byte);
            ++glyphs;
            break;
        }
        if (!one)
            return std::nullopt;
        text += *one;
        // This is the same nine-glyph cap as in DrawJapanese, so a mark after the ninth glyph is
        // dropped here as well.
        if (glyphs >= kJapaneseGlyphs)
            break;
    }
    // NFC joins each kana with a following combining voicing mark into a single character wherever
    // Unicode has one.
    return text.normalized(QString::NormalizationForm_C);
}
