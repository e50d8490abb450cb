#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The translation table: text cells addressed by (column, row), rows 1 to 5.
// A cell never written reads as empty.
//
// Cells are views: into a text the grid keeps (the translation file as it
// was read, so that reading it copies no word) or into the grid's own
// buffer for cells written one by one. A column takes five offset and
// length pairs; empty cells hold no text.
class WordGrid {
public:
    static constexpr int kRows = 5;

    // The cell's text; empty for a cell never written and for any position
    // outside the table. Valid until the grid is next written.
    std::string_view cell(int col, int row) const;
    // Writes a copy of `text` into cell (col, row). Columns from 0 and rows
    // 1..kRows only: other positions throw std::out_of_range.
    void setCell(int col, int row, std::string_view text);

    // Keeps `text` for cells that view it (setCellView). Cells that viewed
    // an earlier kept text get copies of their words first.
    void keepText(std::shared_ptr<const std::string> text);
    // Writes cell (col, row) as a view into the kept text: `view` must lie
    // within it (or be empty). Positions as for setCell.
    void setCellView(int col, int row, std::string_view view);
    // Makes room for the columns up to `lastCol` at once.
    void reserveColumns(int lastCol);

    void clear();
    // Cells that hold text.
    std::size_t filledCells() const;

private:
    // A cell's text: `length` bytes from `offset` in the kept text, or in
    // the own buffer when the top bit of `length` is set.
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    static constexpr std::uint32_t kOwn = 0x80000000u;

    Span &slot(int col, int row);
    std::string_view textOf(Span span) const;

    std::shared_ptr<const std::string> kept_;
    std::string own_;
    std::vector<Span> cells_; // kRows per column, from column 0
};
