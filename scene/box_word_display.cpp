/*
 * Draws a plain or Russian word pair by passing both words and the boxes to a renderer picked once
 * from the script; readable text uses the script's accessible form of the foreign word.
 */
#include "scene/box_word_display.h"

#include "scripts/accessible_word.h"
#include "scene/font_preparing_box.h"
#include "scripts/plain_renderer.h"
#include "scripts/russian_renderer.h"

BoxWordDisplay::BoxWordDisplay(const WordDisplayControls &controls, Script script)
    : WordDisplay(controls), script_(script), render_(script == Script::Russian ? &ShowRussian : &ShowPlainWord)
{
}

void BoxWordDisplay::draw(const SceneWord &word)
{
    render_(word.english, word.foreign, c_.boxes);
}

ReadableWord BoxWordDisplay::readable(const SceneWord &word) const
{
    return {plainText(word.english), QString(), accessibleWord(script_, word.foreign).trimmed()};
}

void BoxWordDisplay::prepareFonts() const
{
    FontPreparingBox box;
    WordBoxes boxes{box, box, box};
    // Rendering one letter into font-preparing boxes loads the renderer's fonts without showing
    // anything.
    render_("a", "a", boxes);
}
