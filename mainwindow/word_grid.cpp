/*
 * Keeps only the cells that were written, in a map keyed by (column, row); reading any other cell
 * gives one shared empty string.
 */
#include "mainwindow/word_grid.h"

const std::string &WordGrid::cell(int col, int row) const
{
    static const std::string empty;
    auto it = cells_.find({col, row});
    return it == cells_.end() ? empty : it->second;
}

void WordGrid::setCell(int col, int row, std::string text)
{
    cells_[{col, row}] = std::move(text);
}
