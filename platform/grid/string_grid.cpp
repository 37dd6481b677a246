/*
 * Stores a grid of texts with one heap block per row. Each block holds col_count_ end offsets of
 * 32 bits, each over two char16_t units, followed by all of the row's texts back to back, so cell
 * c runs from the end of cell c-1 (0 for the first cell) to its own end. Cell reads two offsets
 * and copies that range out, while SetCell rebuilds the block whenever a text's length changes. A
 * null Row reads as a row of empty cells. Every change bumps revision_, and copies duplicate each
 * block by the length BlockLength derives from its last end.
 */
#include "string_grid.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace grid {
namespace {

// Each cell's end offset takes two UTF-16 units at the front of its row's block.
constexpr std::size_t kUnitsPerEnd = 2;

// memcpy keeps the access well defined, because the storage holds char16_t objects and not
// uint32_t ones.
void StoreEnd(char16_t* block, int col, std::uint32_t end) {
  std::memcpy(block + static_cast<std::size_t>(col) * kUnitsPerEnd, &end, sizeof end);
}

}  // namespace

std::uint32_t StringGrid::EndOf(const char16_t* block, int col) {
  // The first column asks for the end of column -1, which reads as 0, the start of the texts.
  if (col < 0) return 0;
  std::uint32_t end = 0;
  std::memcpy(&end, block + static_cast<std::size_t>(col) * kUnitsPerEnd, sizeof end);
  return end;
}

std::size_t StringGrid::BlockLength(const char16_t* block) const {
  // The last end is the length of all texts together. For example, 3 columns holding "ab", "" and
  // "c" have ends 2, 2 and 3, so the block is 6 + 3 = 9 units long.
  return static_cast<std::size_t>(col_count_) * kUnitsPerEnd + EndOf(block, col_count_ - 1);
}

StringGrid::StringGrid(int allColCount, int rowCount)
    : col_count_(std::max(0, allColCount)), row_count_(0), hidden_(static_cast<size_t>(col_count_), false) {
  SetRowCount(rowCount);
}

StringGrid::Row StringGrid::CopyOf(const Row& row) const {
  if (!row) return nullptr;
  const std::size_t length = BlockLength(row.get());
  Row copy(new char16_t[length]);
  std::copy(row.get(), row.get() + length, copy.get());
  return copy;
}

StringGrid::StringGrid(const StringGrid& other)
    : col_count_(other.col_count_), row_count_(other.row_count_), hidden_(other.hidden_), revision_(other.revision_) {
  rows_.reserve(other.rows_.size());
  for (const Row& row : other.rows_) rows_.push_back(other.CopyOf(row));
}

StringGrid::StringGrid(StringGrid&& other) noexcept
    : col_count_(std::exchange(other.col_count_, 0)),
      row_count_(std::exchange(other.row_count_, 0)),
      rows_(std::move(other.rows_)),
      hidden_(std::move(other.hidden_)),
      revision_(other.revision_) {
  // A moved-from vector is only valid, not empty; the counts above promise no rows or columns.
  other.rows_.clear();
  // The source's revision moves too, so it counts as changed now that it is empty.
  other.hidden_.clear();
  ++other.revision_;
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

bool StringGrid::Inside(int col, int row) const {
  return col >= 0 && col < col_count_ && row >= 0 && row < row_count_;
}

QString StringGrid::Cell(int col, int row) const {
  if (!Inside(col, row)) return QString();
  const char16_t* block = rows_[static_cast<size_t>(row)].get();
  if (!block) return QString();
  const std::uint32_t begin = EndOf(block, col - 1);
  const std::uint32_t end = EndOf(block, col);
  if (begin == end) return QString();
  // Offsets count from the start of the texts, which lie past the col_count_ * 2 units of ends.
  const char16_t* texts = block + static_cast<std::size_t>(col_count_) * kUnitsPerEnd;
  return QString(reinterpret_cast<const QChar*>(texts + begin), static_cast<qsizetype>(end - begin));
}

void StringGrid::CheckInside(int col, int row) const {
  if (!Inside(col, row)) {
    throw std::out_of_range("grid cell (" + std::to_string(col) + ", " + std::to_string(row) +
                            ") is outside the grid");
  }
}

void StringGrid::SetCell(int col, int row, const QString& text) {
  CheckInside(col, row);
  ++revision_;
  Row& row_block = rows_[static_cast<size_t>(row)];
  const std::size_t ends = static_cast<std::size_t>(col_count_) * kUnitsPerEnd;
  const auto size = static_cast<std::size_t>(text.size());
  if (!row_block) {
    if (size == 0) return;  // an empty text into a row without cells: nothing to keep
    // The value-initialised block has every end at 0, which means all cells are empty and there
    // are no texts.
    row_block.reset(new char16_t[ends]());
  }
  const char16_t* old = row_block.get();
  const std::uint32_t begin = EndOf(old, col - 1);
  const std::uint32_t end = EndOf(old, col);
  const std::uint32_t total = EndOf(old, col_count_ - 1);
  // For example, with a total of 10, an old cell of 3 units and a new text of 5 units, newTotal is
  // 12 and shift is +2.
  const std::size_t newTotal = std::size_t{total} - (end - begin) + size;
  if (newTotal > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("grid row too long");
  const auto shift = static_cast<std::int64_t>(size) - static_cast<std::int64_t>(end - begin);
  const char16_t* oldTexts = old + ends;

  // With an unchanged length the block is reused and only the cell's units are overwritten;
  // otherwise a block of the new length is built around a gap of size units at begin.
  Row block = shift == 0 ? std::move(row_block) : Row(new char16_t[ends + newTotal]);
  char16_t* texts = block.get() + ends;
  if (shift != 0) {
    std::copy(old, old + ends, block.get());
    std::copy(oldTexts, oldTexts + begin, texts);
    std::copy(oldTexts + end, oldTexts + total, texts + begin + size);
    // Ends before col are kept as they were copied with the header, while this cell's end and
    // every later end move by shift.
    for (int c = col; c < col_count_; ++c) {
      StoreEnd(block.get(), c, static_cast<std::uint32_t>(static_cast<std::int64_t>(EndOf(old, c)) + shift));
    }
  }
  std::copy(text.utf16(), text.utf16() + size, texts + begin);
  // The old block is freed only here, after every read from it has been done.
  row_block = std::move(block);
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
  // Bounds outside the columns are clipped; when from is greater than to, nothing is hidden, but
  // the revision still moves.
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
  // fromRow is clamped, so a negative start clears every row and a start past the end clears none.
  fromRow = std::clamp(fromRow, 0, row_count_);
  // A null row reads as empty in all columns and frees its block.
  for (auto row = rows_.begin() + fromRow; row != rows_.end(); ++row) row->reset();
  ++revision_;
}

}  // namespace grid
