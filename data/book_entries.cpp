/*
 * Keeps the rows that enter a record book in a vector. The vector is rebuilt only when the grid's
 * address or revision differs from the last build. Row and Count both refresh first, so they
 * answer as a scan from the top would.
 */
#include "data/book_entries.h"

#include "data/blank_text.h"
#include "data/observation_grid.h"

namespace data {

bool IsPrintablePair(const grid::StringGrid& g, int row) {
  return !IsBlank(g.Cell(kColHorzPrecision, row)) && !IsBlank(g.Cell(kColHorzPrecision, row + 1)) &&
         !IsFilled(g.Cell(kColRemarks, row)) && !IsFilled(g.Cell(kColRemarks, row + 1));
}

bool IsResultBookRow(const grid::StringGrid& g3, int row) { return !IsBlank(g3.Cell(1, row)); }

BookEntries::BookEntries(int firstRow, int step, IsEntry isEntry)
    : firstRow_(firstRow), step_(step), isEntry_(isEntry) {}

void BookEntries::Refresh(const grid::StringGrid& g) {
  if (grid_ == &g && revision_ == g.Revision()) return;
  rows_.clear();
  // `step` must be positive, or this loop never ends.
  for (int row = firstRow_; row < g.RowCount(); row += step_) {
    if (isEntry_(g, row)) rows_.push_back(row);
  }
  rows_.shrink_to_fit();
  grid_ = &g;
  revision_ = g.Revision();
}

int BookEntries::Row(const grid::StringGrid& g, std::int64_t index) {
  Refresh(g);
  if (index < 0 || index >= static_cast<std::int64_t>(rows_.size())) return -1;
  return rows_[static_cast<std::size_t>(index)];
}

int BookEntries::Count(const grid::StringGrid& g) {
  Refresh(g);
  return static_cast<int>(rows_.size());
}

}  // namespace data
