#include "scripts/russian_renderer.h"

#include "scene/scene_tables.h"
#include "platform/font_sizes.h"
#include "app/text_codec.h"
#include "scripts/word_boxes.h"

#include <QLineEdit>

void ShowRussian(const SceneTables &scene, int n, WordBoxes &boxes)
{
    boxes.english->setFont(fontByCellHeight(QStringLiteral("Times New Roman"), 40));
    boxes.english->setText(QStringLiteral("  ") + fromWindows1252(scene.SceneEnglish[n].view()));
    const auto &word = scene.SceneForeign[n];
    boxes.foreign->setFont(fontByCellHeight(QStringLiteral("riraduri"), word.size() <= 20 ? 48 : 32));
    boxes.foreign->setVisible(true);
    boxes.foreign->setText(QStringLiteral(" ") + fromGlyphCodes(word.view()));
}
