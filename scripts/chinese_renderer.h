#pragma once

#include <QString>

struct SceneTables;
struct Vx1Basic;
struct WordBoxes;

// The character font of the open topic: "CH" and the topic number, or "CHB"
// and the topic number in the extras unit.
QString ChineseTopicFont(const Vx1Basic &basic);

// Shows word n of the scene on three lines: English, pinyin (codes of the
// font "VidUred") and the characters (codes of the topic's character font).
void ShowChinese(const Vx1Basic &basic, const SceneTables &scene, int n, WordBoxes &boxes);
