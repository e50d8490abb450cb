#include "scene/chinese_word_display.h"

#include "scene/font_preparing_box.h"
#include "scripts/chinese_renderer.h"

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
    // The characters are glyph codes: the pinyin line, the one the middle
    // box shows, is the word.
    const QString pinyin = plainText(word.foreign);
    return {plainText(word.english), pinyin, pinyin};
}

void ChineseWordDisplay::prepareFonts() const
{
    FontPreparingBox box;
    WordBoxes boxes{box, box, box};
    ShowChinese("a", "a", "a", QString(), boxes);
}
