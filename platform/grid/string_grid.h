#pragma once
// A headless grid of texts, addressed by (column, row) as the survey grids are.
// Hidden columns only change what a view shows; every cell stays addressable.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace grid {

class StringGrid {
 public:
  StringGrid(int allColCount, int rowCount);
  StringGrid(const StringGrid& other);
  // A grid moved from, by construction or assignment, is left without columns or rows.
  StringGrid(StringGrid&& other) noexcept;
  // An assigned grid counts as changed: its revision goes past both its own and the other's, so a
  // revision seen before the assignment is never seen again.
  StringGrid& operator=(const StringGrid& other);
  StringGrid& operator=(StringGrid&& other) noexcept;

  // Reading outside the grid (a row at or beyond RowCount, a column out of range) gives the empty text.
  // An empty cell reads as the null text, whether it was never written or written empty.
  QString Cell(int col, int row) const;
  // Writing outside the grid throws std::out_of_range.
  void SetCell(int col, int row, const QString& text);

  int RowCount() const { return row_count_; }
  // Rows added by growing start empty; rows cut off by shrinking are forgotten.
  void SetRowCount(int rows);

  int AllColCount() const { return col_count_; }
  // The number of columns shown (not hidden).
  int ColCount() const;

  void HideColumns(int from, int to);
  void UnHideColumnsAll();
  bool IsColumnHidden(int col) const;
  bool AnyColumnHidden() const;

  // Sets every cell of rows from..RowCount-1, all columns, to the empty text.
  void ClearRows(int fromRow);

  // Increases on every change of a cell, of the row count or of the hidden columns and on every
  // assignment, so a view or an index over the grid can tell that it must refresh.
  unsigned long long Revision() const { return revision_; }

 private:
  // A row's cells in one block: first the end of each cell's text as a 32-bit offset (two UTF-16
  // units each), then the texts of all cells one after another. A survey grid has millions of short
  // cells; one QString each would cost several times the texts themselves.
  using Row = std::unique_ptr<char16_t[]>;
  static std::uint32_t EndOf(const char16_t* block, int col);
  std::size_t BlockLength(const char16_t* block) const;
  Row CopyOf(const Row& row) const;
  bool Inside(int col, int row) const;
  void CheckInside(int col, int row) const;

  int col_count_;
  int row_count_;
  // row_count_ rows of col_count_ cells each. A row that was never written but with empty texts, or
  // was emptied, holds no block at all: the flag grid, as tall as the observation grid, mostly keeps
  // no memory.
  std::vector<Row> rows_;
  std::vector<bool> hidden_;
  unsigned long long revision_ = 0;
};

}  // namespace grid
