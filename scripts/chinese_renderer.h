#pragma once

#include <QString>

#include <string_view>

struct WordBoxes;

// The character font of a topic: "CH" and the topic number, or "CHB" and the
// topic number in the extras unit.
QString ChineseTopicFont(std::string_view unitDir, std::string_view topicNo);

// Shows a word on three lines: English, pinyin (codes of the font "VidUred")
// and the characters (codes of the given character font).
void ShowChinese(std::string_view english, std::string_view pinyin, std::string_view characters,
                 const QString &characterFont, WordBoxes &boxes);
