/*
 * Shows a Chinese word in the three boxes and reads the same font codes back as text through the
 * glyph-name table. The font that ChineseTopicFont names is the one ShowChinese draws the
 * characters with and the one ChineseCharacters reads them through.
 */
#include "scripts/chinese_renderer.h"

#include "core/glyph_canvas.h"
#include "core/text_codec.h"

#include <string>

QString PinyinFace()
{
    return QStringLiteral("VidUred");
}

QString ChineseTopicFont(std::string_view unitDir, std::string_view topicNo)
{
    const QString number = QString::fromLatin1(topicNo.data(), static_cast<qsizetype>(topicNo.size()));
    // The topic text is taken byte for byte: "EXTRAS" with topic "3" gives "CHB3", any other unit
    // gives "CH3".
    return (unitDir == "EXTRAS" ? QStringLiteral("CHB") : QStringLiteral("CH")) + number;
}

void ShowChinese(std::string_view english, std::string_view pinyin, std::string_view characters,
                 const QString &characterFont, WordBoxes &boxes)
{
    boxes.english.setFont(QStringLiteral("Times New Roman"), {FontSize::CellPixels, 24});
    boxes.english.setText("  " + std::string(english));
    boxes.middle.setFont(PinyinFace(), {FontSize::CellPixels, 20});
    boxes.middle.setText("  " + std::string(pinyin));
    boxes.foreign.setFont(characterFont, {FontSize::CellPixels, 36});
    boxes.foreign.setText("  " + std::string(characters));
}

QString PinyinText(std::string_view pinyin, const GlyphNames &names)
{
    // A single byte that the pinyin face leaves unnamed sends the whole line to its Western
    // Windows reading; trimmed then drops blanks at both ends.
    return names.characters(PinyinFace(), pinyin).value_or(fromWindows1252(pinyin)).trimmed();
}

std::optional<QString> ChineseCharacters(const QString &characterFont, std::string_view characters,
                                         const GlyphNames &names)
{
    // Unlike PinyinText there is no byte fallback here: one unnamed glyph leaves the whole result
    // empty.
    const std::optional<QString> text = names.characters(characterFont, characters);
    if (!text)
        return std::nullopt;
    return text->trimmed();
}
