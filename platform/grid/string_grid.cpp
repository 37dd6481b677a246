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

StringGrid::Row StringGrid::CopyOf(const Row& row) const {
  if (!row) return nullptr;
  Row copy = std::make_unique<QString[]>(static_cast<size_t>(col_count_));
  std::copy(row.get(), row.get() + col_count_, copy.get());
  return copy;
}

StringGrid::StringGrid(const StringGrid& other)
    : col_count_(other.col_count_), row_count_(other.row_count_), hidden_(other.hidden_), revision_(other.revision_) {
  rows_.reserve(other.rows_.size());
  for (const Row& row : other.rows_) rows_.push_back(other.CopyOf(row));
}

StringGrid& StringGrid::operator=(const StringGrid& other) {
  if (this == &other) return *this;
  StringGrid copy(other);
  return *this = std::move(copy);
}

StringGrid& StringGrid::operator=(StringGrid&& other) noexcept {
  if (this == &other) return *this;
  const unsigned long long revision = std::max(revision_, other.revision_) + 1;
  col_count_ = other.col_count_;
  row_count_ = other.row_count_;
  rows_ = std::move(other.rows_);
  hidden_ = std::move(other.hidden_);
  revision_ = revision;
  other.rows_.clear();
  other.hidden_.clear();
  other.col_count_ = 0;
  other.row_count_ = 0;
  ++other.revision_;
  return *this;
}

const QString& StringGrid::Cell(int col, int row) const {
  if (col < 0 || col >= col_count_ || row < 0 || row >= row_count_) return kEmpty;
  const Row& cells = rows_[static_cast<size_t>(row)];
  return cells ? cells[static_cast<size_t>(col)] : kEmpty;
}

QString& StringGrid::WritableCell(int col, int row) {
  if (col < 0 || col >= col_count_ || row < 0 || row >= row_count_) {
    throw std::out_of_range("grid cell (" + std::to_string(col) + ", " + std::to_string(row) +
                            ") is outside the grid");
  }
  Row& cells = rows_[static_cast<size_t>(row)];
  if (!cells) cells = std::make_unique<QString[]>(static_cast<size_t>(col_count_));
  ++revision_;
  return cells[static_cast<size_t>(col)];
}

bool StringGrid::WritesNothing(int col, int row, const QString& text) const {
  return text.isNull() && col >= 0 && col < col_count_ && row >= 0 && row < row_count_ &&
         !rows_[static_cast<size_t>(row)];
}

void StringGrid::SetCell(int col, int row, const QString& text) {
  if (WritesNothing(col, row, text)) {
    ++revision_;
    return;
  }
  WritableCell(col, row) = text;
}

void StringGrid::SetCell(int col, int row, QString&& text) {
  if (WritesNothing(col, row, text)) {
    ++revision_;
    return;
  }
  WritableCell(col, row) = std::move(text);
}

void StringGrid::SetRowCount(int rows) {
  rows = std::max(0, rows);
  rows_.resize(static_cast<size_t>(rows));  // shrunk rows are freed, grown ones start without cells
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
  for (auto row = rows_.begin() + fromRow; row != rows_.end(); ++row) row->reset();
  ++revision_;
}

}  // namespace grid
