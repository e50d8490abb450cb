/*
 * Shows Korean words by drawing them on the panel canvas, which is stacked over the hidden text
 * boxes. arrangeControls sets the stacking and clears a fixed rectangle. draw records the
 * rectangle that DrawKorean reports, and panelRect returns it. readable builds text from
 * accessibleWord, and prepareFonts warms the fonts on a scratch image.
 */
#include "scene/korean_word_display.h"

#include "scripts/accessible_word.h"
#include "platform/painter_canvas.h"
#include "widgets/picture_box.h"
#include "scripts/korean_renderer.h"
#include "scripts/picture_word_renderer.h"

#include <QFrame>
#include "widgets/edit_box.h"

#include <QLineEdit>
#include <QPushButton>

void KoreanWordDisplay::arrangeControls()
{
    c_.EnglishOutput->hide();
    c_.ForeignOutput->hide();
    c_.Panel1->show();
    // The boxes are lowered and the picture raised, so that the drawing sits above them in
    // stacking order whenever they are shown.
    c_.EnglishOutput->lower();
    c_.ForeignOutput->lower();
    c_.MiddleOutput->lower();
    c_.PanImage->raise();
    // The buttons stay in front of the drawing surface.
    for (QPushButton *button : c_.buttons)
        button->raise();
    c_.PanImage->show();
    PanelRect = {2, 2, 512, 106};
    ClearPanel(c_.panCanvas, PanelRect);
    c_.PanImage->update();
}

void KoreanWordDisplay::draw(const SceneWord &word)
{
    PanelRect = DrawKorean(kKoreanScene, word.english, word.foreign, c_.panCanvas);
    c_.PanImage->update();
}

ReadableWord KoreanWordDisplay::readable(const SceneWord &word) const
{
    // The readable Korean comes from accessibleWord on the foreign text, not from the glyphs that
    // were drawn.
    return {plainText(word.english), QString(), accessibleWord(Script::Korean, word.foreign).trimmed()};
}

void KoreanWordDisplay::prepareFonts() const
{
    // Drawing a one-letter word on a 1x1 image loads the fonts without anything showing.
    QImage scratch(1, 1, QImage::Format_RGB32);
    PainterCanvas canvas(scratch);
    DrawKorean(kKoreanScene, "a", "a", canvas);
}
