/*
 * Exercises WordGrid, a table addressed by column and row whose cells either view into a text the
 * grid keeps or hold a string written into them. The test fills both kinds, replaces the kept
 * text, reads every cell back with positions inside and outside the table, and then checks the
 * bounds that setCell and setCellView enforce and that clear empties everything.
 */
#include "core/word_grid.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

TEST(WordGrid, ViewsAndWrittenCellsReadBackAndOutliveTheTextTheyViewed)
{
    WordGrid grid;
    auto first = std::make_shared<const std::string>("\"A\",\"sofa\",\"sofá\"");
    grid.keepText(first);
    grid.setCellView(4, 1, std::string_view(*first).substr(1, 1));
    grid.setCellView(4, 2, std::string_view(*first).substr(5, 4));
    grid.setCell(4, 3, "lamp");
    grid.setCell(9, 5, "end");
    grid.setCell(9, 4, "");

    // A second text: the cells of the first keep their words.
    auto second = std::make_shared<const std::string>("chair");
    // keepText with the second text releases the first and nothing else holds it, yet the cells
    // viewed into it still read "A" and "sofa" below.
    std::weak_ptr<const std::string> gone = first;
    first.reset();
    grid.keepText(second);
    EXPECT_TRUE(gone.expired());
    grid.setCellView(5, 2, *second);
    grid.setCell(4, 3, "table"); // written again

    struct Case {
        int col, row;
        const char *text;
    } cases[] = {
        {4, 1, "A"}, {4, 2, "sofa"}, {4, 3, "table"}, {5, 2, "chair"}, {9, 5, "end"}, {9, 4, ""},
        {4, 4, ""},  {3, 2, ""},     {10, 1, ""},     {-1, 1, ""},     {4, 0, ""},    {4, 6, ""},
    };
    // Unwritten and out-of-range positions read as empty rather than throwing; filledCells is five
    // because the cell written with an empty string does not count.
    for (const Case &c : cases)
        EXPECT_EQ(grid.cell(c.col, c.row), c.text) << c.col << "," << c.row;
    EXPECT_EQ(grid.filledCells(), 5u);

    // Positions outside the table and views outside the kept text are refused.
    EXPECT_THROW(grid.setCell(-1, 1, "x"), std::out_of_range);
    EXPECT_THROW(grid.setCell(1, 6, "x"), std::out_of_range);
    const std::string elsewhere = "elsewhere";
    EXPECT_THROW(grid.setCellView(6, 1, elsewhere), std::out_of_range);
    EXPECT_EQ(grid.cell(6, 1), "");

    grid.clear();
    EXPECT_EQ(grid.cell(4, 2), "");
    EXPECT_EQ(grid.filledCells(), 0u);
}
