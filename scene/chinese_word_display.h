#pragma once

#include "scene/word_display.h"

// Chinese words on three lines: the English word, the pinyin line between
// (MiddleOutput) and the characters in the topic's character font.
class ChineseWordDisplay : public WordDisplay {
public:
    ChineseWordDisplay(const WordDisplayControls &controls, SceneTopic topic);

    ReadableWord readable(const SceneWord &word) const override;
    void prepareFonts() const override;

protected:
    void arrangeControls() override;
    void draw(const SceneWord &word) override;

private:
    QString characterFont_;
};
