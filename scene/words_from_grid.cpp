#include "scene/words_from_grid.h"

#include "app/app_context.h"

#include <algorithm>

void WordsFromGrid(AppContext &ctx)
{
    Vx1Basic &basic = ctx.basic;
    const Vx1Top &top = ctx.top;
    const int count = std::clamp(basic.SceneWordCount, 0, kMaxRegions);
    const bool knownTopic = top.CurrentTopic >= 1 && top.CurrentTopic <= kMaxSections;
    const bool translated = top.TransLang >= 1 && top.TransLang <= 3;

    // Column of word r is col + r - 1; an unknown topic reads as empty cells.
    const int col = knownTopic ? top.SectionStart[top.CurrentTopic] : 0;
    auto cell = [&](int r, int row) -> std::string_view {
        return knownTopic ? std::string_view(top.Grid.cell(col + r - 1, row)) : std::string_view();
    };

    for (int r = 1; r <= count; ++r)
        basic.SceneEnglish[r] = cell(r, 2);
    if (translated) {
        for (int r = 1; r <= count; ++r)
            basic.SceneForeign[r] = cell(r, 2 + top.TransLang);
    }
}
