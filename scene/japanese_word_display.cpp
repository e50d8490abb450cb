/*
 * Shows Japanese words by drawing them on the panel canvas, with the text boxes hidden.
 * arrangeControls clears a fixed panel area. Each draw then records the rectangle that
 * DrawJapanese reports, and panelRect hands that rectangle out. readable gives the text form of
 * the same word. prepareFonts draws a throwaway word so that the first real word does not wait for
 * fonts.
 */
#include "scene/japanese_word_display.h"

#include "platform/painter_canvas.h"
#include "widgets/picture_box.h"
#include "scripts/japanese_renderer.h"
#include "scripts/picture_word_renderer.h"

#include <QFrame>
#include "widgets/edit_box.h"

#include <QLineEdit>

JapaneseWordDisplay::JapaneseWordDisplay(const WordDisplayControls &controls, SceneTopic topic)
    : WordDisplay(controls), characterFont_(JapaneseCharacterFont(topic.topicNo, topic.unitDir, topic.topicNo))
{
}

void JapaneseWordDisplay::arrangeControls()
{
    c_.EnglishOutput->hide();
    c_.ForeignOutput->hide();
    c_.Panel1->show();
    // This is the starting area, cleared before any word is drawn; later draws replace it with
    // whatever DrawJapanese returns.
    PanelRect = {2, 2, 471, 124};
    ClearPanel(c_.panCanvas, PanelRect);
    c_.PanImage->update();
}

void JapaneseWordDisplay::draw(const SceneWord &word)
{
    PanelRect = DrawJapanese(kJapaneseScene, {word.english, word.foreign, word.script, characterFont_}, c_.panCanvas);
    c_.PanImage->update();
}

ReadableWord JapaneseWordDisplay::readable(const SceneWord &word) const
{
    // The kana and characters as the fonts that draw them name their glyphs;
    // where a font names nothing, the romanised word, which is its reading.
    const QString romanised = plainText(word.foreign);
    return {plainText(word.english), QString(),
            JapaneseCharacters(word.script, characterFont_, glyphNames()).value_or(romanised).trimmed()};
}

void JapaneseWordDisplay::prepareFonts() const
{
    // A 1x1 scratch image keeps the drawing invisible; only the font work it causes is wanted.
    QImage scratch(1, 1, QImage::Format_RGB32);
    PainterCanvas canvas(scratch);
    DrawJapanese(kJapaneseScene, {"a", "a", "a", QString()}, canvas);
}
