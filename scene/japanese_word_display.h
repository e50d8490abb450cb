#pragma once

#include "scene/word_display.h"

// Japanese words drawn on PanImage: the English word, the romanised word and
// the kana and characters of the glyph-code line, the characters in the
// topic's character font.
class JapaneseWordDisplay : public WordDisplay {
public:
    JapaneseWordDisplay(const WordDisplayControls &controls, SceneTopic topic);

    ReadableWord readable(const SceneWord &word) const override;
    void prepareFonts() const override;
    EdgeRect panelRect() const override { return PanelRect; }

protected:
    void arrangeControls() override;
    void draw(const SceneWord &word) override;

private:
    QString characterFont_;
    EdgeRect PanelRect; // cleared before each word
};
