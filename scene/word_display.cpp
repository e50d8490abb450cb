/*
 * Holds the steps every word display shares. arrange() returns the three output boxes and the
 * picture panel to their design layout, show() draws a word and gives each box its readable text,
 * and makeWordDisplay picks the display for a script, with the box display for Russian and plain
 * script.
 */
#include "scene/word_display.h"

#include "platform/glyph_names.h"
#include "scripts/accessible_word.h"
#include "scene/box_word_display.h"
#include "scene/chinese_word_display.h"
#include "scene/japanese_word_display.h"
#include "scene/korean_word_display.h"
#include "widgets/picture_box.h"
#include "widgets/edit_box.h"

#include <QFrame>
#include <QLineEdit>

void WordDisplay::arrange()
{
    // Each showing starts from the design, so that a two-language edition
    // whose translation changed between showings gets the right boxes.
    c_.EnglishOutput->setText(QStringLiteral("  "));
    c_.ForeignOutput->setText(QStringLiteral("  "));
    c_.MiddleOutput->setText(QStringLiteral(" "));
    for (EditBox *box : {c_.EnglishOutput, c_.ForeignOutput, c_.MiddleOutput})
        box->setWord(QString());
    c_.EnglishOutput->setGeometry(kEnglishBox);
    c_.ForeignOutput->setGeometry(kForeignBox);
    c_.MiddleOutput->setGeometry(kMiddleBox);
    c_.EnglishOutput->show();
    c_.ForeignOutput->show();
    c_.MiddleOutput->hide();
    c_.Panel1->show();
    c_.PanImage->show();
    c_.PanImage->lower();
    // Filling with the window colour wipes the last showing's drawing before a new word is drawn.
    c_.PanImage->canvas().fill(c_.PanImage->palette().color(QPalette::Window));
    c_.PanImage->update();
    arrangeControls();
}

void WordDisplay::show(const SceneWord &word)
{
    // The word is drawn first; the boxes then get the readable text a screen reader reports.
    draw(word);
    const ReadableWord text = readable(word);
    c_.EnglishOutput->setWord(text.english);
    c_.ForeignOutput->setWord(text.foreign);
    c_.MiddleOutput->setWord(text.middle);
}

QString WordDisplay::plainText(std::string_view bytes)
{
    return accessibleWord(Script::Plain, bytes).trimmed();
}

const GlyphNames &WordDisplay::glyphNames()
{
    // A function-local static, built on first use and shared by every display.
    static const FontGlyphNames names;
    return names;
}

std::unique_ptr<WordDisplay> makeWordDisplay(Script script, const WordDisplayControls &controls, SceneTopic topic)
{
    switch (script) {
    case Script::Chinese:
        return std::make_unique<ChineseWordDisplay>(controls, topic);
    case Script::Japanese:
        return std::make_unique<JapaneseWordDisplay>(controls, topic);
    case Script::Korean:
        // Korean, unlike Chinese and Japanese, takes no topic.
        return std::make_unique<KoreanWordDisplay>(controls);
    case Script::Russian:
    case Script::Plain:
        break;
    }
    return std::make_unique<BoxWordDisplay>(controls, script);
}
