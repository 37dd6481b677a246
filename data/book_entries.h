#pragma once
// Which rows of the grids take a place in the record books, and an index of them in book order, so
// that the first entry of any page is found at once instead of by testing every row above it.

#include "platform/grid/string_grid.h"

#include <cstdint>
#include <vector>

namespace data {

// Two rows i, i + 1 (i odd) whose column 9 is not blank in either row and whose column 18 is filled
// in neither row: a pair of the observation record.
bool IsPrintablePair(const grid::StringGrid& grid1, int firstRow);

// A row of Grid3 whose point name (column 1) is not blank: a row of the result book's table.
bool IsResultBookRow(const grid::StringGrid& grid3, int row);

// The entries of one book: the rows from `firstRow` on, every `step`-th, that `isEntry` accepts, in
// order. The index is taken again whenever its grid has changed since (the grid's revision tells),
// so it always gives what a test of the rows from the top would.
class BookEntries {
 public:
  using IsEntry = bool (*)(const grid::StringGrid&, int row);

  BookEntries(int firstRow, int step, IsEntry isEntry);

  // The row of the entry with the 0-based index `index` in `grid`; -1 when there are not that many.
  // Always asked about the same grid; another grid is indexed afresh.
  int Row(const grid::StringGrid& grid, std::int64_t index);
  // The number of entries in `grid`.
  int Count(const grid::StringGrid& grid);

 private:
  void Refresh(const grid::StringGrid& grid);

  int firstRow_;
  int step_;
  IsEntry isEntry_;
  std::vector<int> rows_;
  const grid::StringGrid* grid_ = nullptr;  // the grid the index was taken from; null before
  unsigned long long revision_ = 0;
};

}  // namespace data
