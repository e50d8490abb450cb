#include "scripts/chinese_renderer.h"

#include "app/shared_state.h"
#include "scene/scene_tables.h"
#include "platform/font_sizes.h"
#include "app/text_codec.h"
#include "scripts/word_boxes.h"

#include <QLineEdit>

QString ChineseTopicFont(const Vx1Basic &basic)
{
    const QString number = QString::fromLatin1(basic.TopicNo.str());
    return (basic.UnitDir == "EXTRAS" ? QStringLiteral("CHB") : QStringLiteral("CH")) + number;
}

void ShowChinese(const Vx1Basic &basic, const SceneTables &scene, int n, WordBoxes &boxes)
{
    boxes.english->setFont(fontByCellHeight(QStringLiteral("Times New Roman"), 24));
    boxes.english->setText(QStringLiteral("  ") + fromWindows1252(scene.SceneEnglish[n].view()));
    boxes.middle->setFont(fontByCellHeight(QStringLiteral("VidUred"), 20));
    boxes.middle->setText(QStringLiteral("  ") + fromGlyphCodes(scene.SceneForeign[n].view()));
    boxes.foreign->setFont(fontByCellHeight(ChineseTopicFont(basic), 36));
    boxes.foreign->setText(QStringLiteral("  ") + fromGlyphCodes(scene.SceneScript[n].view()));
}
