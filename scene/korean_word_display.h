#pragma once

#include "scene/word_display.h"

// Korean words drawn on PanImage, raised over the boxes: the English word
// above the Hangul composed from the positional fonts. The boxes stay behind
// it with the word as readable text.
class KoreanWordDisplay : public WordDisplay {
public:
    explicit KoreanWordDisplay(const WordDisplayControls &controls) : WordDisplay(controls) {}

    ReadableWord readable(const SceneWord &word) const override;
    void prepareFonts() const override;
    EdgeRect panelRect() const override { return PanelRect; }

protected:
    void arrangeControls() override;
    void draw(const SceneWord &word) override;

private:
    EdgeRect PanelRect; // cleared before each word
};
