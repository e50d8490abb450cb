#pragma once

#include "scene/word_display.h"

// Plain and Cyrillic words: the English word and its translation, each in its
// box in the design's arrangement.
class BoxWordDisplay : public WordDisplay {
public:
    // `script` is Script::Plain or Script::Russian.
    BoxWordDisplay(const WordDisplayControls &controls, Script script);

    ReadableWord readable(const SceneWord &word) const override;
    void prepareFonts() const override;

protected:
    void draw(const SceneWord &word) override;

private:
    using Renderer = void (*)(std::string_view english, std::string_view foreign, WordBoxes &boxes);

    Script script_;
    Renderer render_;
};
