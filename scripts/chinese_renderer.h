#pragma once

#include <QString>

#include <optional>
#include <string_view>

class GlyphNames;
struct WordBoxes;

// The face of the pinyin line.
QString PinyinFace();

// The character font of a topic: "CH" and the topic number, or "CHB" and the
// topic number in the extras unit.
QString ChineseTopicFont(std::string_view unitDir, std::string_view topicNo);

// Shows a word on three lines: English, pinyin (codes of the font "VidUred")
// and the characters (codes of the given character font).
void ShowChinese(std::string_view english, std::string_view pinyin, std::string_view characters,
                 const QString &characterFont, WordBoxes &boxes);

// The pinyin line as characters, tone marks and all, as the pinyin face
// names its glyphs; else its bytes as Western Windows characters (the
// letters without their tone marks).
QString PinyinText(std::string_view pinyin, const GlyphNames &names);

// The characters of a character font's codes, as the font names its
// glyphs; none when a glyph's name names no character.
std::optional<QString> ChineseCharacters(const QString &characterFont, std::string_view characters,
                                         const GlyphNames &names);
