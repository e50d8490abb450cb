#pragma once

#include <map>
#include <string>
#include <utility>

// The translation table: text cells addressed by (column, row). Only the
// cells that were written exist; every other cell reads as empty.
class WordGrid {
public:
    const std::string &cell(int col, int row) const;
    void setCell(int col, int row, std::string text);
    void clear() { cells_.clear(); }
    std::size_t filledCells() const { return cells_.size(); }

private:
    std::map<std::pair<int, int>, std::string> cells_;
};
