/*
 * Stores each cell as a Span, an offset and length into either the grid's own buffer or a shared
 * kept text; the top bit of the length says which. setCell appends text to own_, and setCellView
 * records offsets into kept_. keepText copies the cells off a kept text before that text is
 * replaced. cell and textOf turn a Span back into a view.
 */
#include "core/word_grid.h"

#include <functional>
#include <stdexcept>

std::string_view WordGrid::cell(int col, int row) const
{
    if (col < 0 || row < 1 || row > kRows)
        return {};
    // Cells are stored column by column: cell (2, 3) is at 2*5 + 2 = 12.
    const std::size_t at = static_cast<std::size_t>(col) * kRows + static_cast<std::size_t>(row - 1);
    return at < cells_.size() ? textOf(cells_[at]) : std::string_view();
}

std::string_view WordGrid::textOf(Span span) const
{
    const std::uint32_t length = span.length & ~kOwn;
    if (length == 0)
        return {};
    const std::string &text = (span.length & kOwn) ? own_ : *kept_;
    return std::string_view(text).substr(span.offset, length);
}

WordGrid::Span &WordGrid::slot(int col, int row)
{
    if (col < 0 || row < 1 || row > kRows)
        throw std::out_of_range("translation table: no cell (" + std::to_string(col) + ", " + std::to_string(row) +
                                ")");
    const std::size_t at = static_cast<std::size_t>(col) * kRows + static_cast<std::size_t>(row - 1);
    // The vector grows by whole columns. Writing (2, 3) into an empty grid makes 15 cells, and the
    // ones never written stay empty.
    if (at >= cells_.size())
        cells_.resize((at / kRows + 1) * kRows);
    return cells_[at];
}

void WordGrid::setCell(int col, int row, std::string_view text)
{
    Span &span = slot(col, row);
    if (text.empty()) {
        span = {};
        return;
    }
    // Offsets and lengths must stay below the flag bit, since a length that reached it would read
    // as the flag.
    if (own_.size() + text.size() >= kOwn || text.size() >= kOwn)
        throw std::length_error("translation table: more text than the table can hold");
    span = {static_cast<std::uint32_t>(own_.size()), static_cast<std::uint32_t>(text.size()) | kOwn};
    own_.append(text);
}

void WordGrid::keepText(std::shared_ptr<const std::string> text)
{
    // Passing the same text again changes and copies nothing.
    if (text == kept_)
        return;
    if (text && text->size() >= kOwn)
        throw std::length_error("translation table: more text than the table can hold");
    // Cells that view the old text are copied into own_ before kept_ lets go of it; otherwise
    // their offsets would read into the new text.
    if (kept_) {
        // Cells that view the text given up become cells of their own.
        for (Span &span : cells_)
            if (!(span.length & kOwn) && span.length != 0) {
                const std::string_view word = textOf(span);
                span = {static_cast<std::uint32_t>(own_.size()), static_cast<std::uint32_t>(word.size()) | kOwn};
                own_.append(word);
            }
    }
    kept_ = std::move(text);
}

void WordGrid::setCellView(int col, int row, std::string_view view)
{
    Span &span = slot(col, row);
    if (view.empty()) {
        span = {};
        return;
    }
    const char *begin = kept_ ? kept_->data() : nullptr;
    const std::less<const char *> before;
    // std::less gives a total order on pointers, so this comparison stays defined even for a view
    // into an unrelated buffer.
    if (!begin || before(view.data(), begin) || before(begin + kept_->size(), view.data() + view.size()))
        throw std::out_of_range("translation table: a cell outside the text it views");
    span = {static_cast<std::uint32_t>(view.data() - begin), static_cast<std::uint32_t>(view.size())};
}

void WordGrid::reserveColumns(int lastCol)
{
    if (lastCol >= 0)
        cells_.reserve((static_cast<std::size_t>(lastCol) + 1) * kRows);
}

void WordGrid::clear()
{
    cells_.clear();
    // shrink_to_fit asks for the capacity to be given back as well, not only the contents.
    cells_.shrink_to_fit();
    own_.clear();
    own_.shrink_to_fit();
    kept_.reset();
}

std::size_t WordGrid::filledCells() const
{
    std::size_t filled = 0;
    // An empty cell has length 0 whichever buffer its flag names, so only the length bits are
    // counted.
    for (const Span &span : cells_)
        filled += (span.length & ~kOwn) != 0;
    return filled;
}
