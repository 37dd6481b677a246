#include "string_grid.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace grid {
namespace {
const QString kEmpty;
}

StringGrid::StringGrid(int allColCount, int rowCount)
    : col_count_(std::max(0, allColCount)), row_count_(0), hidden_(static_cast<size_t>(col_count_), false) {
  SetRowCount(rowCount);
}

StringGrid& StringGrid::operator=(const StringGrid& other) {
  if (this == &other) return *this;
  const unsigned long long revision = std::max(revision_, other.revision_) + 1;
  col_count_ = other.col_count_;
  row_count_ = other.row_count_;
  cells_ = other.cells_;
  hidden_ = other.hidden_;
  revision_ = revision;
  return *this;
}

StringGrid& StringGrid::operator=(StringGrid&& other) noexcept {
  if (this == &other) return *this;
  const unsigned long long revision = std::max(revision_, other.revision_) + 1;
  col_count_ = other.col_count_;
  row_count_ = other.row_count_;
  cells_ = std::move(other.cells_);
  hidden_ = std::move(other.hidden_);
  revision_ = revision;
  other.cells_.clear();
  other.hidden_.clear();
  other.col_count_ = 0;
  other.row_count_ = 0;
  ++other.revision_;
  return *this;
}

const QString& StringGrid::Cell(int col, int row) const {
  if (col < 0 || col >= col_count_ || row < 0 || row >= row_count_) return kEmpty;
  return cells_[static_cast<size_t>(row) * col_count_ + col];
}

QString& StringGrid::WritableCell(int col, int row) {
  if (col < 0 || col >= col_count_ || row < 0 || row >= row_count_) {
    throw std::out_of_range("grid cell (" + std::to_string(col) + ", " + std::to_string(row) +
                            ") is outside the grid");
  }
  ++revision_;
  return cells_[static_cast<size_t>(row) * col_count_ + col];
}

void StringGrid::SetCell(int col, int row, const QString& text) { WritableCell(col, row) = text; }

void StringGrid::SetCell(int col, int row, QString&& text) { WritableCell(col, row) = std::move(text); }

void StringGrid::SetRowCount(int rows) {
  rows = std::max(0, rows);
  cells_.resize(static_cast<size_t>(rows) * col_count_);
  if (rows > row_count_) {
    // resize() keeps the old cells of shrunk rows only until they are overwritten here.
    std::fill(cells_.begin() + static_cast<std::ptrdiff_t>(row_count_) * col_count_, cells_.end(), QString());
  }
  row_count_ = rows;
  ++revision_;
}

int StringGrid::ColCount() const {
  return static_cast<int>(std::count(hidden_.begin(), hidden_.end(), false));
}

void StringGrid::HideColumns(int from, int to) {
  for (int c = std::max(0, from); c <= to && c < col_count_; ++c) hidden_[static_cast<size_t>(c)] = true;
  ++revision_;
}

void StringGrid::UnHideColumnsAll() {
  std::fill(hidden_.begin(), hidden_.end(), false);
  ++revision_;
}

bool StringGrid::IsColumnHidden(int col) const {
  return col >= 0 && col < col_count_ && hidden_[static_cast<size_t>(col)];
}

bool StringGrid::AnyColumnHidden() const {
  return std::find(hidden_.begin(), hidden_.end(), true) != hidden_.end();
}

void StringGrid::ClearRows(int fromRow) {
  fromRow = std::clamp(fromRow, 0, row_count_);
  std::fill(cells_.begin() + static_cast<std::ptrdiff_t>(fromRow) * col_count_, cells_.end(), QString());
  ++revision_;
}

}  // namespace grid
