#include "scene/chinese_word_display.h"

#include "scene/font_preparing_box.h"
#include "scripts/chinese_renderer.h"
#include "widgets/edit_box.h"

#include <QLineEdit>

ChineseWordDisplay::ChineseWordDisplay(const WordDisplayControls &controls, SceneTopic topic)
    : WordDisplay(controls), characterFont_(ChineseTopicFont(topic.unitDir, topic.topicNo))
{
}

void ChineseWordDisplay::arrangeControls()
{
    c_.MiddleOutput->show();
    c_.EnglishOutput->setGeometry(1, 1, 524, 40);
    c_.MiddleOutput->setGeometry(1, 43, 536, 28);
    c_.ForeignOutput->setGeometry(1, 73, 524, 47);
}

void ChineseWordDisplay::draw(const SceneWord &word)
{
    ShowChinese(word.english, word.foreign, word.script, characterFont_, c_.boxes);
}

ReadableWord ChineseWordDisplay::readable(const SceneWord &word) const
{
    // The pinyin with its tone marks and the characters, as the fonts that
    // draw them name their glyphs; characters whose font names nothing are
    // read as their pinyin.
    const QString pinyin = PinyinText(word.foreign, glyphNames());
    return {plainText(word.english), pinyin,
            ChineseCharacters(characterFont_, word.script, glyphNames()).value_or(pinyin)};
}

void ChineseWordDisplay::prepareFonts() const
{
    FontPreparingBox box;
    WordBoxes boxes{box, box, box};
    ShowChinese("a", "a", "a", QString(), boxes);
}
