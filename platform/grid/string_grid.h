#pragma once
// A headless grid of texts, addressed by (column, row) as the survey grids are.
// Hidden columns only change what a view shows; every cell stays addressable.

#include <QString>

#include <memory>
#include <vector>

namespace grid {

class StringGrid {
 public:
  StringGrid(int allColCount, int rowCount);
  StringGrid(const StringGrid& other);
  StringGrid(StringGrid&&) noexcept = default;
  // An assigned grid counts as changed: its revision goes past both its own and the other's, so a
  // revision seen before the assignment is never seen again. A grid moved from is left without
  // columns or rows.
  StringGrid& operator=(const StringGrid& other);
  StringGrid& operator=(StringGrid&& other) noexcept;

  // Reading outside the grid (a row at or beyond RowCount, a column out of range) gives the empty text.
  const QString& Cell(int col, int row) const;
  // Writing outside the grid throws std::out_of_range.
  void SetCell(int col, int row, const QString& text);
  void SetCell(int col, int row, QString&& text);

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
  using Row = std::unique_ptr<QString[]>;
  QString& WritableCell(int col, int row);
  Row CopyOf(const Row& row) const;
  // A null text into a row without cells: the cell reads as it did, and no row is made for it.
  bool WritesNothing(int col, int row, const QString& text) const;

  int col_count_;
  int row_count_;
  // row_count_ rows of col_count_ cells each. A row that was never written, or was emptied, holds no
  // cells at all: the flag grid, as tall as the observation grid, mostly keeps no memory.
  std::vector<Row> rows_;
  std::vector<bool> hidden_;
  unsigned long long revision_ = 0;
};

}  // namespace grid
